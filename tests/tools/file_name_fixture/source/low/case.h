// A header whose stem differs from high/Case.h only by case.
