CMakeFiles/yorel_core.dir/source/two.cc.o: \
 ../source/two.cc ../source/high/upper.h \
 ../source/low/lower.h
../source/high/upper.h:
