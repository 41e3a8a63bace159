// The tests a program of the list check's fixture declares: three, one of
// them parameterised; the one in the comment below is no test.
// TEST(Fix, Commented)
TEST(Fix, A) {}
TEST_F(Fix, B) {}
TEST_P(Fix, P) {}
