// A variable that shares a forwarded-to function's name, and names in words.
int used_twice();

static bool shown = false;

// declared_alone and one_alone are named here in words only.
const char* const word = "one_alone";

int helper()
{
    shown = true;
    if (!shown)
        return 0;
    return used_twice();
}

// A second caller reaches macro_used through a macro.
#define ASK_MACRO_USED() macro_used()
int macro_used();
int through_the_macro() { return ASK_MACRO_USED(); }
