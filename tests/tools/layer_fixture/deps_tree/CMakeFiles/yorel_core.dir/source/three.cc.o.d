CMakeFiles/yorel_core.dir/source/three.cc.o: ../source/three.cc ../source/low/lower.h
