// Blanks around the mark's parts are allowed; the formatter would take them out.
// clang-format off
    REVISION( "$Rev: 7 $" ) ;
