// A mark whose text is not "$Rev: N $" stops the build.
REVISION("Revision 12");
