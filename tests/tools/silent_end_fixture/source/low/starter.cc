// A start-up step that prints its reason on its own and ends without it,
// and the ways that say why.
void start_step(bool ok)
{
    if (ok)
        end_program(EXIT_ORDINARY, false);
    end_program(EXIT_DATA_ERROR, true, nullptr);
    end_program(EXIT_DATA_ERROR, false, "Cannot start: %s", "why");
    end_program(EXIT_DATA_ERROR,
                false);
    end_program(EXIT_DATA_ERROR, false, nullptr);
    end_program(EXIT_DATA_ERROR, false, "");
    end_program(EXIT_DATA_ERROR, false, "Cannot start");
}
