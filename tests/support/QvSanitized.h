#pragma once
// Whether this test program runs under AddressSanitizer: there a test whose fixture is of a
// benchmark's size may take a smaller one, as the sanitizer checks every access of the same code
// paths at a tenth of the speed.

#if defined(__SANITIZE_ADDRESS__)
#define QV_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_TEST_SANITIZED 1
#endif
#endif

#ifndef QV_TEST_SANITIZED
#define QV_TEST_SANITIZED 0
#endif

constexpr bool kbQvTestSanitized = QV_TEST_SANITIZED != 0;
