// Blanks around the mark's parts are allowed.
    REVISION( "$Rev: 7 $" ) ;
