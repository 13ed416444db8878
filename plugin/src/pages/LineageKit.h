// What a lineage's library supplies to the shared code: the pages of every sheet, the dialogs of
// the quick setting, the web password and the Advanced button, and the family's string numbers.
// The shared code knows no page class and no resource number; it asks ThisLineage().
#pragma once
#include <memory>

#include "classlib/classlib.h"
#include "defaults/DefaultsFile.h"
#include "device/WriteAndApply.h"

class CRecordPage;

namespace zenta {

class CPluginApp;
class DeviceRecords;

// The string-table entries the shared sheets and exports show (numbers of the lineage's family).
struct FamilyStrings {
  UINT settingCaption;     // both settings sheets
  UINT loadDefault;        // settings sheet extra button 0
  UINT saveDefault;        // settings sheet extra button 1
  UINT defaultSaved;       // Save Default succeeded
  UINT defaultSaveFailed;  // Save Default failed
  UINT defaultPrompt;      // caption of that message
  UINT statusCaption;      // status sheet
  UINT batchCaption;       // both batch sheets
  UINT duplicatePort;      // duplicate device port, where the profile shows a string (0: none)
};

enum class SheetKind { Setting1, Setting2, Status, Batch1, Batch2 };

// Where a lineage's operations differ from the others': how it writes a device, which keys its
// defaults file has, whether Setting2's Save Default stores "UseSocket" 0, and whether Setting2
// leaves the host's Result when the device cannot be read.
struct OperationRules {
  WriteRule writes = WriteRule::ThreeAttempts;
  DefaultsKeys defaults;
  bool setting2SavesUseSocketZero = true;
  bool setting2ReadFailureKeepsResult = false;
};

// The longest web password the device takes.
constexpr int kMaxWebPasswordChars = 16;

class LineageKit {
 public:
  virtual ~LineageKit() = default;

  virtual const FamilyStrings& Strings() const = 0;
  // The duplicate message where the profile shows the literal text.
  virtual const wchar_t* DuplicateLiteral() const { return L"Zenta端口号不能相同！"; }

  // The pages before the port pages: information and network (settings, status) or the batch
  // network page.
  virtual std::unique_ptr<CRecordPage> LeadingPage(SheetKind sheet, int position) const = 0;
  virtual int LeadingPageCount(SheetKind sheet) const = 0;
  // The page of port index `port` on that sheet.
  virtual std::unique_ptr<CRecordPage> PortPage(SheetKind sheet, int port) const = 0;

  // The quick-setting dialog over `records` (read from the device); the dialog owns them.
  virtual std::unique_ptr<CDialog> QuickSettingDialog(std::unique_ptr<DeviceRecords> records) const = 0;
  // Asks for the new web password; false when the user cancelled.
  virtual bool AskWebPassword(CString& oldPassword, CString& newPassword) const = 0;
  // The Advanced dialog of a port page on the two texts; true when closed with OK.
  virtual bool EditAdvanced(CString& interval, CString& maxFrame) const = 0;

  virtual OperationRules Operations() const { return {}; }
  // Setting1 and Setting2 after OK, before the write: keeps the name the sheet edited (sent to the
  // device, or nothing where the pages keep it in the names file themselves).
  virtual void StoreName(DeviceEntry& entry, const char (&name)[20], int timeoutMs, CPluginApp& app) const = 0;
};

// A string-table entry of the plug-in's resources.
inline CString StringOf(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

// The lineage of the plug-in this code is linked into (defined by the lineage's library).
const LineageKit& ThisLineage();

}  // namespace zenta
