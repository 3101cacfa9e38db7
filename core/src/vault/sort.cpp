/*
 * Sorts documents by rank, then by dates compared as text, which matches calendar order for
 * "YYYY-MM-DD".
 */
#include "vault/sort.h"

#include <algorithm>

namespace coffrely::vault {

namespace {

int rank(const Doc& d) {
  if (!d.created.empty()) return 0;
  if (!d.expires.empty()) return 1;
  return 2;
}

bool before(const Doc& a, const Doc& b) {
  if (rank(a) != rank(b)) return rank(a) < rank(b);
  if (a.created != b.created) return a.created > b.created;
  if (a.expires != b.expires) {
    // An empty date would sort first as text, so it is placed last by hand.
    if (a.expires.empty()) return false;
    if (b.expires.empty()) return true;
    return a.expires < b.expires;
  }
  return a.added > b.added;
}

}  // namespace

void sortDocs(std::vector<Doc>& docs) { std::stable_sort(docs.begin(), docs.end(), before); }

}  // namespace coffrely::vault
