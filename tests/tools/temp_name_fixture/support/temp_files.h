// The one file that may ask for the temporary folder.
inline std::string root() { return testing::TempDir(); }
