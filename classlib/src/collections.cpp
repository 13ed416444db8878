/*
 * Keeps string pairs in chained hash buckets, with each entry a heap node the map owns and frees.
 * The bucket table is allocated by the first insertion and keeps its size until the map is
 * emptied, so nodes stay put while others come and go. Iteration passes a node pointer as
 * POSITION, and Serialize writes a count followed by key and value pairs in that order.
 */
#include "classlib/collections.h"

#include "classlib/file.h"

CMapStringToString::CMapStringToString(int blockSize) : m_blockSize(blockSize) {}

CMapStringToString::~CMapStringToString() { RemoveAll(); }

// Computes hash * 33 + byte, wrapping in 32 bits: "AB" gives 65 * 33 + 66 = 2211.
UINT CMapStringToString::HashKey(const char* key) const {
  // Characters count as signed, so code page 936 bytes hash like the original class library.
  UINT hash = 0;
  while (*key) hash = (hash << 5) + hash + static_cast<UINT>(static_cast<int>(static_cast<signed char>(*key++)));
  return hash;
}

void CMapStringToString::InitHashTable(UINT size) {
  // Entries are placed by hash % m_hashSize, so the size may change only while the map is empty,
  // and zero would divide by zero.
  if (m_count != 0 || size == 0) return;
  m_table.clear();
  m_hashSize = size;
}

// Sets hash and bucket even when the key is absent, because operator[] inserts with them.
CMapStringToString::Assoc* CMapStringToString::Find(const char* key, UINT& bucket, UINT& hash) const {
  hash = HashKey(key);
  bucket = hash % m_hashSize;
  if (m_table.empty()) return nullptr;
  for (Assoc* a = m_table[bucket]; a; a = a->next)
    if (a->hash == hash && a->key == key) return a;
  return nullptr;
}

BOOL CMapStringToString::Lookup(const char* key, CString& value) const {
  UINT bucket, hash;
  Assoc* a = Find(key, bucket, hash);
  if (!a) return FALSE;
  value = a->value;
  return TRUE;
}

CString& CMapStringToString::operator[](const char* key) {
  UINT bucket, hash;
  Assoc* a = Find(key, bucket, hash);
  if (a) return a->value;
  if (m_table.empty()) m_table.assign(m_hashSize, nullptr);
  a = new Assoc{m_table[bucket], hash, CString(key), CString()};
  m_table[bucket] = a;  // new entries go to the head of their bucket
  ++m_count;
  return a->value;
}

void CMapStringToString::SetAt(const char* key, const char* value) { (*this)[key] = value; }

BOOL CMapStringToString::RemoveKey(const char* key) {
  if (m_table.empty()) return FALSE;
  UINT hash = HashKey(key);
  Assoc** link = &m_table[hash % m_hashSize];
  for (Assoc* a = *link; a; link = &a->next, a = a->next) {
    if (a->hash == hash && a->key == key) {
      *link = a->next;
      delete a;
      --m_count;
      return TRUE;
    }
  }
  return FALSE;
}

void CMapStringToString::RemoveAll() {
  for (Assoc* head : m_table) {
    while (head) {
      Assoc* next = head->next;
      delete head;
      head = next;
    }
  }
  m_table.clear();
  m_count = 0;
}

POSITION CMapStringToString::GetStartPosition() const {
  if (m_count == 0) return nullptr;
  for (Assoc* head : m_table)
    if (head) return reinterpret_cast<POSITION>(head);
  return nullptr;
}

void CMapStringToString::GetNextAssoc(POSITION& pos, CString& key, CString& value) const {
  Assoc* a = reinterpret_cast<Assoc*>(pos);
  key = a->key;
  value = a->value;
  Assoc* next = a->next;
  // At the end of a chain, look in the later buckets; pos becomes null when none has an entry.
  for (UINT b = a->hash % m_hashSize + 1; !next && b < m_hashSize; ++b) next = m_table[b];
  pos = reinterpret_cast<POSITION>(next);
}

bool CMapStringToString::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD>(m_count));
    for (POSITION pos = GetStartPosition(); pos;) {
      CString key, value;
      GetNextAssoc(pos, key, value);
      ar << key;
      ar << value;
    }
    return ar.Ok();
  }
  DWORD count = 0;
  return ar.ReadCount(count) && ReadPairs(ar, count);
}

// Pairs read before a failure stay in the map, and a repeated key keeps its last value.
bool CMapStringToString::ReadPairs(CArchive& ar, DWORD count) {
  while (count--) {
    CString key, value;
    if (!ar.ReadString(key) || !ar.ReadString(value)) return false;
    SetAt(key, value);
  }
  return true;
}
