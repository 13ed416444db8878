// CMapStringToString: a hash map from text to text that iterates bucket by bucket, newest entry
// of a bucket first, as the class library's map does; its archive form is stable because of that.
#pragma once
#include <vector>

#include "classlib/object.h"
#include "classlib/strings.h"

class CArchive;

using POSITION = struct __POSITION*;

class CMapStringToString : public CObject {
 public:
  explicit CMapStringToString(int blockSize = 10);
  ~CMapStringToString() override;
  CMapStringToString(const CMapStringToString&) = delete;
  CMapStringToString& operator=(const CMapStringToString&) = delete;

  int GetCount() const { return m_count; }
  bool IsEmpty() const { return m_count == 0; }
  BOOL Lookup(const char* key, CString& value) const;
  void SetAt(const char* key, const char* value);
  CString& operator[](const char* key);
  BOOL RemoveKey(const char* key);
  void RemoveAll();

  // Must be called while the map is empty; the default is 17 buckets.
  void InitHashTable(UINT size);
  UINT GetHashTableSize() const { return m_hashSize; }
  UINT HashKey(const char* key) const;

  POSITION GetStartPosition() const;
  void GetNextAssoc(POSITION& pos, CString& key, CString& value) const;

  // Writes the entry count and the pairs in iteration order, or reads and merges pairs.
  // Reading returns false when the data is damaged; pairs read before the damage stay.
  bool Serialize(CArchive& ar);
  // The reading half after the count: merges `count` pairs from the archive, as Serialize does,
  // for a reader that looks at the count first (to size the hash table for it).
  bool ReadPairs(CArchive& ar, DWORD count);

 private:
  struct Assoc {
    Assoc* next;
    UINT hash;
    CString key;
    CString value;
  };
  Assoc* Find(const char* key, UINT& bucket, UINT& hash) const;

  std::vector<Assoc*> m_table;
  UINT m_hashSize = 17;
  int m_count = 0;
  int m_blockSize;
};
