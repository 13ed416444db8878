/*
 * Supplies the run-time class information that the page base's header declares.
 */
#include "OlderPage.h"

namespace older {

IMPLEMENT_DYNAMIC(COlderPropertyPage, CRecordPage)

}  // namespace older
