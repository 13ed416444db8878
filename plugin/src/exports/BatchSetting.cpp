// BatchSetting1 and BatchSetting2: no device is read; the user sets the batch in the batch sheet
// and every device of the host's array is written and applied with it.
#include <memory>

#include "sheets/BatchSheet.h"
#include "exports/DuplicateCheck.h"
#include "exports/Operations.h"
#include "pages/LineageKit.h"

namespace zenta {

namespace {

void SetEveryResult(DeviceEntry* entries, int count, int result) {
  for (int i = 0; i < count; ++i) entries[i].Result = result;
}

// Shows the sheet and writes the batch; `allocationFailure` is every entry's result when the
// records cannot be allocated, `devicePortStep` numbers the presets' device ports.
void RunBatch(CBatchSheet& sheet, DeviceEntry* entries, int count, int allocationFailure, const BatchTimeouts& timeouts,
              int devicePortStep, CPluginApp& app) {
  const ModelProfile& model = ThisModel();
  sheet.m_records = std::make_unique<BatchRecords>(model, count);
  if (!sheet.m_records->Valid()) {
    SetEveryResult(entries, count, allocationFailure);
    return;
  }
  sheet.m_records->SetBatchDefaults(devicePortStep);
  if (sheet.DoModal() != IDOK) {
    SetEveryResult(entries, count, -2);
    return;
  }
  sheet.m_records->SeparateConnectionPorts();
  if (StopsOnDuplicatePort(model.duplicates.batch, model.duplicates.batchMessage, sheet.m_records->Sockets())) return;
  WriteBatch(entries, *sheet.m_records, timeouts, app, ThisLineage().Operations().writes);
}

CString Caption() { return StringOf(ThisLineage().Strings().batchCaption); }

}  // namespace

// A count of 0 or below has no device to show or write: the export ends at once.
void RunBatchSetting1(DeviceEntry* entries, int count, CPluginApp& app) {
  if (count <= 0) return;
  CPropBatch1 sheet(Caption(), nullptr, 0);
  RunBatch(sheet, entries, count, -2, ThisModel().batch1, ThisModel().batch1DevicePortStep, app);
}

void RunBatchSetting2(DeviceEntry* entries, int count, CPluginApp& app) {
  if (count <= 0) return;
  CPropBatch2 sheet(Caption(), nullptr, 0);
  RunBatch(sheet, entries, count, -1, ThisModel().batch2, 0, app);
}

}  // namespace zenta
