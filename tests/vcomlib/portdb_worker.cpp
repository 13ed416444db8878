// Helper process for the database tests: changes "ComDB" from another process.
//   portdb_worker claim <n>                    claims COM<n> once
//   portdb_worker churn <first> <count> <rounds> claims and releases its numbers, then keeps them
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "portdb.h"

static int Churn(DWORD first, DWORD count, DWORD rounds) {
  HPORTDB db;
  if (PortDbOpen(&db) != ERROR_SUCCESS) return 100;
  int failures = 0;
  for (DWORD r = 0; r < rounds; ++r) {
    for (DWORD n = first; n < first + count; ++n) {
      if (PortDbClaim(db, n, FALSE, NULL) != ERROR_SUCCESS) ++failures;
      if (PortDbRelease(db, n) != ERROR_SUCCESS) ++failures;
    }
  }
  for (DWORD n = first; n < first + count; ++n)
    if (PortDbClaim(db, n, FALSE, NULL) != ERROR_SUCCESS) ++failures;
  PortDbClose(db);
  return failures;
}

int main(int argc, char** argv) {
  if (argc == 3 && !strcmp(argv[1], "claim")) {
    HPORTDB db;
    LONG rc = PortDbOpen(&db);
    if (rc != ERROR_SUCCESS) return (int)rc;
    rc = PortDbClaim(db, (DWORD)atoi(argv[2]), FALSE, NULL);
    PortDbClose(db);
    return (int)rc;
  }
  if (argc == 5 && !strcmp(argv[1], "churn"))
    return Churn((DWORD)atoi(argv[2]), (DWORD)atoi(argv[3]), (DWORD)atoi(argv[4]));
  fprintf(stderr, "usage: portdb_worker claim <n> | churn <first> <count> <rounds>\n");
  return 99;
}
