// Korvel's coordinate library driven from tests that cannot include Korvel's resource header.
#pragma once

class CDialog;

namespace korvel_test {

// Waits until the library's worker has filled the list, chooses the row and closes the library with OK.
void PickLibraryRow(CDialog &library, int row);

} // namespace korvel_test
