# CMAKE generated file: DO NOT EDIT!
# Merged from the .o.d files of the build before: one.cc.o no longer
# depends on high/upper.h, and its own .o.d says so.

CMakeFiles/yorel_core.dir/source/one.cc.o: ../source/one.cc \
  ../source/high/upper.h \
  ../source/low/lower.h

../source/high/upper.h:
