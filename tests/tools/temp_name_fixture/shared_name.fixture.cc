// A test that writes a fixed name in the shared temporary folder, and a
// comment naming TempDir() that counts for nothing.
TEST(Fixture, WritesAFixedName)
{
    const std::string path = testing::TempDir() + "fixed.txt";
}
