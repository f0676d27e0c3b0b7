// Clearing the whole map on the surveyor's request.
#pragma once

class CQuarnoDoc;

// Asks "图形信息将全部清除,当前操作不可恢复，是否确认?" (Yes/No). On Yes the document drops all its
// entities and survey points and the map counts as edited (also when it was empty), and the result is
// true; on No nothing changes.
bool ClearMapOnRequest(CQuarnoDoc &doc);
