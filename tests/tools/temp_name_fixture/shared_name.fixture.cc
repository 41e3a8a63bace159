// A test that writes fixed names in the shared temporary folder, and a
// comment naming TempDir() that counts for nothing.
TEST(Fixture, WritesAFixedName)
{
    const std::string path = testing::TempDir() + "fixed.txt";
    const std::string literal = "/tmp/yorel-fixed.txt";
    const std::string system = std::string(P_tmpdir) + "/yorel-fixed.txt";
    /* A block comment that names testing::TempDir() and
       "/tmp/elsewhere" counts for nothing either. */
    const std::string text = "/tmp/given-to-a-parser"; // no file: the parser reads it as text
}
