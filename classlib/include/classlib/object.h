// CObject and run-time class information: enough for IsKindOf tests on our own classes.
#pragma once

// Links each class to its base through static records, so IsKindOf can start at the record of the
// object's real class, found by the virtual GetRuntimeClass, and follow m_pBaseClass until an
// address matches or CObject's null base ends the walk.
struct CRuntimeClass {
  const char* m_lpszClassName;
  const CRuntimeClass* m_pBaseClass;
  bool IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
      if (c == base) return true;
    return false;
  }
};

#define RUNTIME_CLASS(cls) (&cls::class##cls)

#define DECLARE_DYNAMIC(cls)                                 \
 public:                                                     \
  static const CRuntimeClass class##cls;                     \
  const CRuntimeClass* GetRuntimeClass() const override;

// Only the address of the base's record is stored, so the chain holds whichever source file's
// statics are initialised first.
#define IMPLEMENT_DYNAMIC(cls, base)                                            \
  const CRuntimeClass cls::class##cls = {#cls, RUNTIME_CLASS(base)};            \
  const CRuntimeClass* cls::GetRuntimeClass() const { return RUNTIME_CLASS(cls); }

class CObject {
 public:
  static inline const CRuntimeClass classCObject = {"CObject", nullptr};
  virtual ~CObject() = default;
  virtual const CRuntimeClass* GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }
  bool IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

 protected:
  CObject() = default;
};
