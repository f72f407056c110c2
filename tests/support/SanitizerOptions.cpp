// Options every test program reads when it is built with the sanitizers, so
// that a test run the same way from ctest, from its discovery step or by hand
// finds leaks and stops at the first undefined behaviour. The leak
// suppressions for libraries outside this system live in the file named at
// build time.
extern "C" {

const char *__asan_default_options()
{
    return "detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1";
}

const char *__lsan_default_options()
{
    return "suppressions=" VERIDANE_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

const char *__ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

} // extern "C"
