#!/bin/sh
# Fails when a GoogleTest source under the given folder uses a QtTest check.
# QVERIFY, QCOMPARE, QTRY_* and their kin report a failure by returning from
# the function, which GoogleTest never sees: the test would stay green. Checks
# there are EXPECT_*/ASSERT_*, and waits are EXPECT_TRUE(QTest::qWaitFor(...)).
set -eu
folder="${1:?usage: check-gtest-checks.sh FOLDER}"
gtest_include='#[[:space:]]*include[[:space:]]*[<"]g(test/gtest|mock/gmock)\.h[>"]'
qtest_check='\<(QVERIFY[A-Z0-9_]*|QCOMPARE[A-Z0-9_]*|QTRY_[A-Z0-9_]+|QFAIL|QSKIP|QEXPECT_FAIL)[[:space:]]*\('

hits=$(grep -rlE --include='*.cpp' --include='*.h' "$gtest_include" "$folder" | sort |
    while IFS= read -r file; do grep -nHE "$qtest_check" "$file" || true; done)
if [ -n "$hits" ]; then
    echo "$hits" >&2
    echo "check-gtest-checks: these QtTest checks sit in GoogleTest files, where they cannot" \
        "fail a test; use EXPECT_*/ASSERT_* or EXPECT_TRUE(QTest::qWaitFor(...))" >&2
    exit 1
fi
echo "check-gtest-checks: no QtTest checks in the GoogleTest files under $folder"
