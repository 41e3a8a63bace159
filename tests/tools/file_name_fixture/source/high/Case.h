// A header whose stem differs from low/case.h only by case.
