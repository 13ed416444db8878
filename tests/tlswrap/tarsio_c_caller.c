/* A plain C program linked against Tarsio's import library through tarsio.h, as an outside
   caller would be. Run where no PEM files lie: every call must fail the documented way. */
#include <stdio.h>

#include "tarsio.h"

static int failures = 0;

static void expect(const char* what, int got, int wanted) {
  printf("%-28s %d\n", what, got);
  if (got != wanted) {
    printf("  expected %d\n", wanted);
    ++failures;
  }
}

int main(void) {
  char buffer[8] = "x";
  expect("OPENSSL_connect(-1)", OPENSSL_connect(-1), 0);
  expect("OPENSSL_read before init", OPENSSL_read(1, buffer, 1), -1);
  expect("OPENSSL_write before init", OPENSSL_write(1, buffer, 1), -1);
  expect("OPENSSL_init(0) without files", OPENSSL_init(0), -1);
  expect("OPENSSL_pending after that", OPENSSL_pending(1), -1);
  OPENSSL_uninit();
  expect("OPENSSL_shutdown(0)", OPENSSL_shutdown(0), -1);
  return failures ? 1 : 0;
}
