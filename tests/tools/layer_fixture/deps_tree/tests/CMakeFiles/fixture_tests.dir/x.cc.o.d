tests/CMakeFiles/fixture_tests.dir/x.cc.o: \
 ../../source/x.cc ../../source/high/upper.h \
 ../../source/low/ring_a.h
