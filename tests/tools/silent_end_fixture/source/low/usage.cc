// An end the allow-list names, and one beside it that it does not.
void show_usage()
{
    end_program(EXIT_DATA_ERROR, false);
    end_program(EXIT_BAD_OPTION, false);
}
