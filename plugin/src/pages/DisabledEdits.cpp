#include "pages/DisabledEdits.h"

namespace zenta {

namespace {
CString ControlText(CWnd& page, int id) {
  CString text;
  page.GetDlgItemText(id, text);
  return text;
}

bool IsEnabled(CWnd& page, int id) {
  CWnd* control = page.GetDlgItem(id);
  return control && control->IsWindowEnabled();
}
}  // namespace

bool EditCheck::Accepts(const CString& text) const {
  return number ? AfxIsIntegerText(text, min, max) : text.GetLength() <= max;
}

void DisabledEdits::BeginShowing() {
  m_showing = true;
  for (Edit& e : m_edits) e.keep = e.took = false;
}

void DisabledEdits::EndShowing(CWnd& page) {
  m_showing = false;
  for (Edit& e : m_edits) {
    if (e.filled) e.shown = ControlText(page, e.id);
    e.filled = false;
  }
}

void DisabledEdits::Shown(int id, const CString& text) { Of(id).shown = text; }

bool DisabledEdits::Exchanges(CDataExchange* dx, int id, const EditCheck& check) {
  CWnd& page = *dx->m_pDlgWnd;
  const bool enabled = IsEnabled(page, id);
  if (dx->m_bSaveAndValidate) return Takes(id, enabled, ControlText(page, id), check);
  Of(id).filled = m_showing;
  return enabled || m_showing;
}

bool DisabledEdits::Takes(int id, bool enabled, const CString& text, const EditCheck& check) {
  Edit& e = Of(id);
  e.keep = !enabled && (text == e.shown || !check.Accepts(text));
  e.taken = text;
  e.took = true;
  return !e.keep;
}

void DisabledEdits::Saved() {
  for (Edit& e : m_edits)
    if (e.took && !e.keep) e.shown = e.taken;
}

bool DisabledEdits::Keeps(int id) const {
  const Edit* e = Find(id);
  return e && e->keep;
}

DisabledEdits::Edit& DisabledEdits::Of(int id) {
  for (Edit& e : m_edits)
    if (e.id == id) return e;
  m_edits.push_back({id, CString(), CString(), false, false, false});
  return m_edits.back();
}

const DisabledEdits::Edit* DisabledEdits::Find(int id) const {
  for (const Edit& e : m_edits)
    if (e.id == id) return &e;
  return nullptr;
}

}  // namespace zenta
