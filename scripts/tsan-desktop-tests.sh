#!/usr/bin/env bash
# Builds the desktop tests (the progress file, its writer thread, the
# single-copy guard, the sound mixer) and their child programs with
# ThreadSanitizer in build-tsan/, runs every test alone (as CTest does) and
# fails on any report. tests/tsan.supp excuses only what Qt, which is not
# instrumented, does inside its own event posting. Too slow for CI; run it
# after touching threads or locks.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZEPHYRIX_TSAN_BUILD_DIR:-$root/build-tsan}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS="-fsanitize=thread" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" \
      -DZEPHYRIX_BUILD_BENCHMARKS=OFF
cmake --build "$build" -j 2 --target desktop_tests prefs_writer_child copy_guard_child quit_signal_child

reports="$build/tsan-reports"
rm -rf "$reports" && mkdir -p "$reports"
# Each process, the tests' children too, writes its reports to a file of its own.
export TSAN_OPTIONS="suppressions=$root/tests/tsan.supp log_path=$reports/report"
export QT_QPA_PLATFORM=offscreen
tests="$("$build/tests/desktop/desktop_tests" --gtest_list_tests | awk '
  /^[^ ]/ { suite = $1; next }
  { print suite $1 }')"
failed=0
for test in $tests; do
  if ! "$build/tests/desktop/desktop_tests" --gtest_filter="$test" >"$reports/last.log" 2>&1; then
    echo "failed: $test"; cat "$reports/last.log"; failed=1
  fi
done
if compgen -G "$reports/report*" >/dev/null; then
  cat "$reports"/report*
  echo "ThreadSanitizer reported the races above"
  exit 1
fi
exit "$failed"
