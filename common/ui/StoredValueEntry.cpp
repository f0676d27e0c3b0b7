#include "common/ui/StoredValueEntry.h"

#include "platform/ui/CDataExchange.h"

void DDV_StoredRange(CDataExchange *dx, double value, const ValueRange &range) {
    DDV_MinMaxDouble(dx, value, range.low, range.high);
}
