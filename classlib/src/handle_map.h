// Maps from Win32 handles to the C++ objects over them.
#pragma once
#include <windows.h>

#include <map>
#include <memory>
#include <mutex>

// Objects that own (subclassed) their handle; any thread may look them up.
template <class Handle, class Object>
class PermanentMap {
 public:
  void Add(Handle h, Object* o) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_map[h] = o;
  }
  void Remove(Handle h) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_map.erase(h);
  }
  Object* Find(Handle h) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_map.find(h);
    return it == m_map.end() ? nullptr : it->second;
  }

 private:
  std::mutex m_mutex;
  std::map<Handle, Object*> m_map;
};

// Wrappers made for handles nobody owns, one map per thread. An object stays while its handle is
// alive, or until the thread's outermost call frame ends; dead ones are dropped when the map grows.
template <class Handle, class Object>
class TemporaryMap {
 public:
  template <class IsAlive>
  Object* Get(Handle h, IsAlive isAlive) {
    auto it = m_map.find(h);
    if (it != m_map.end()) return it->second.get();
    if (m_map.size() >= m_pruneAt) {
      for (auto i = m_map.begin(); i != m_map.end();) {
        if (!isAlive(i->first)) {
          i->second->Detach();
          i = m_map.erase(i);
        } else {
          ++i;
        }
      }
      m_pruneAt = m_map.size() * 2 + 64;
    }
    auto obj = std::make_unique<Object>();
    obj->Attach(h);
    Object* raw = obj.get();
    m_map.emplace(h, std::move(obj));
    return raw;
  }
  // The objects let go of their handles and are deleted.
  void Clear() {
    for (auto& entry : m_map) entry.second->Detach();
    m_map.clear();
    m_pruneAt = 64;
  }
  ~TemporaryMap() { Clear(); }
  size_t Size() const { return m_map.size(); }

 private:
  std::map<Handle, std::unique_ptr<Object>> m_map;
  size_t m_pruneAt = 64;
};
