CMakeFiles/yorel_core.dir/source/one.cc.o: \
 ../source/one.cc /usr/include/stdc-predef.h \
 ../source/low/ring_a.h ../source/low/ring_b.h \
 ../source/low/ring_c.h ../source/low/lower.h
