# Sourced: sanitizer settings for running anything of build-checked/. The first report
# ends the run with a failure.
# Sourced from the repository's top folder, by a script or by hand.
root=$(pwd)
[ -f "$root/scripts/lsan.supp" ] || root="$(cd "$(dirname "$0")/.." && pwd)"
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_stack_use_after_return=0:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
