// Checks only_tested() through its own declaration, which must match high/answers.cc.
int only_tested();

TEST(Answers, OnlyTested) { EXPECT_EQ(only_tested(), 3); }
