// The document's message texts and captions.
#pragma once

namespace doctext {

inline constexpr const wchar_t *kPrompt = L"提示";
inline constexpr const wchar_t *kInfoPrompt = L"信息提示";
inline constexpr const wchar_t *kRecoverQuestion = L"发现遭破坏的数据！\n是否恢复？";
inline constexpr const wchar_t *kMapSaved = L"图形文件保存完毕!";
inline constexpr const wchar_t *kMapNotSaved = L"图形文件未保存，请确认是否保存?";
inline constexpr const wchar_t *kKeepAsBackground = L"是否将当前图形数据作为背景图元保留？";
inline constexpr const wchar_t *kProcessLoaded = L"过程载入完成!";
// A settings file that could not be made ("创建…") or, when it was there, not written over ("写入…").
inline constexpr const wchar_t *kSystemFileWriteError = L"写入系统文件错误!";
inline constexpr const wchar_t *kIniFileError = L"创建Ini文件错误,请检查错误!";
inline constexpr const wchar_t *kIniFileWriteError = L"写入Ini文件错误,请检查错误!";
inline constexpr const wchar_t *kPointNotFound = L"该点号在坐标库中不存在!";
inline constexpr const wchar_t *kParFileError = L"创建par文件错误,请检查错误!";
inline constexpr const wchar_t *kParFileWriteError = L"写入par文件错误,请检查错误!";
inline constexpr const wchar_t *kEsystemFileWriteError = L"写入esystem.sys文件错误,请检查!";
inline constexpr const wchar_t *kGraphFileWriteError = L"写入图形配置文件错误!";
// Something at the place of the job's ".par" that is no file (a folder, a pipe); its path follows in the
// text.
inline constexpr const wchar_t *kParFileDamaged =
    L"参数文件%s已损坏,工程暂用默认坐标系统参数,原文件未改动,请检查!";
// A code table file with records that are no codes; its path and their number follow in the text.
inline constexpr const wchar_t *kCodeFileDamaged = L"编码文件%s已损坏,其中%d条编码无法读取,已略过,请检查!";
inline constexpr const wchar_t *kCodeFileKept = L"原文件另存为%s";
// A library file that holds what no library writes, or nothing; its path (and a count) follow in the text.
inline constexpr const wchar_t *kCodeFileEmpty = L"编码文件%s为空,没有可用的编码,请检查!";
inline constexpr const wchar_t *kSymbolFileDamaged = L"符号文件%s已损坏,其中%d条记录无法识别,请检查!";
inline constexpr const wchar_t *kSymbolFileRefused = L"符号文件%s已损坏,其中的线型符号未读入,请检查!";
inline constexpr const wchar_t *kSymbolFileEmpty = L"符号文件%s为空,没有可用的符号,请检查!";
inline constexpr const wchar_t *kSymbolFileCut = L"符号文件%s不完整,末尾的符号已丢失,请检查!";
inline constexpr const wchar_t *kMnemonicFileDamaged = L"助记码文件%s已损坏,其中%d行无法识别,请检查!";
inline constexpr const wchar_t *kMnemonicFileTooLarge = L"助记码文件%s过大,只读入了其前1MB,请检查!";
// A map whose view scale or origin no view can show, or with survey points off any map (not a number,
// beyond any view); its path, and the number of points, follow in the text.
inline constexpr const wchar_t *kMapViewLeftOut = L"图形文件%s的显示比例或位置无效,已略过,请检查!";
inline constexpr const wchar_t *kMapPointsLeftOut =
    L"图形文件%s已损坏,其中%d个测量点的坐标无法读取,已略过,请检查!";
// The same for map entities (points, lines, control points, texts, circles, arcs).
inline constexpr const wchar_t *kMapEntitiesLeftOut =
    L"图形文件%s已损坏,其中%d个图元的坐标无法读取,已略过,请检查!";
// Points of the survey data file that the recovered map lacked, put on it; the file and their number
// follow in the text.
inline constexpr const wchar_t *kStoredPointsJoined =
    L"数据文件%s中有%d个测量点不在图形中,已加入图形,请检查并保存!";
inline constexpr const wchar_t *kParamChangeQuestion = L"修改该参数可能导致测量结果改变，确认要修改吗？";
// A file of an export or import that could not be written or read; the path follows.
inline constexpr const wchar_t *kFileWriteFailed = L"文件写入失败: ";
inline constexpr const wchar_t *kFileReadFailed = L"文件读取失败: ";
// The undo log "Mg_Undo.tmp" that has no room for another record: the older steps were dropped so that
// the newest can be undone; or a step whose undo or redo found no room and was not taken.
inline constexpr const wchar_t *kUndoLogFull = L"撤销记录文件已满,之前的操作已不能撤销!";
inline constexpr const wchar_t *kUndoStepRefused = L"撤销记录文件已满,该步不能撤销或恢复!";
inline constexpr const wchar_t *kUpdateEntities = L"参数将改变，是否需要更新实体数据？";
// The framework's messages for a map file that cannot be read or written, in the Chinese wording of the
// class library the rest of the interface uses.
inline constexpr const wchar_t *kOpenFailed = L"打开文档失败。";
// A map that cannot be read: its path follows on a line of its own.
inline constexpr const wchar_t *kBadFormat = L"意外的文件格式。";
// Said after kBadFormat for the job's own map, which is kept: renamed to the name that follows, or, when
// it could not be renamed, left as it is while the new work goes to the file named.
inline constexpr const wchar_t *kUnreadableMapSetAside =
    L"原图形文件已改名保留为%s,新的图形保存在原文件名下,请检查!";
inline constexpr const wchar_t *kUnreadableMapLeftAlone = L"原图形文件已原样保留,新的图形保存在%s,请检查!";
// Said after kBadFormat for the edits kept from an interrupted run when they cannot be read back: the
// file is renamed to the name that follows, or, when it could not be renamed, left where it is and the
// edits of this run, should it end without the surveyor, are kept under the name that follows.
inline constexpr const wchar_t *kUnreadableKeptMapSetAside = L"未能恢复的图形已改名保留为%s,请检查!";
inline constexpr const wchar_t *kUnreadableKeptMapLeftAlone =
    L"未能恢复的图形已原样保留,本次未保存的图形中断时将保留为%s,请检查!";
// A map that could not be saved: the framework's message, then the map's path and why, one line each.
inline constexpr const wchar_t *kSaveFailed = L"保存文档失败。";
inline constexpr const wchar_t *kSaveFailedCardFull = L"存储空间已满。";
inline constexpr const wchar_t *kSaveFailedNotWritable = L"该文件或其文件夹不允许写入。";
inline constexpr const wchar_t *kSaveFailedNoFolder = L"其所在的文件夹不存在。";
inline constexpr const wchar_t *kSaveFailedOther = L"写入出错(错误码%u)。";
// A map file's name the handheld or the job's settings files cannot keep (they name the map in code page
// 936): the job's map stays the one open.
inline constexpr const wchar_t *kBadMapFileName =
    L"图形文件名不能含有\\ / : * ? \" < > |或设置文件无法保存的字符,图形文件未改变!";
// No error of the card: what the map holds cannot go into a map file (a point name too long for it).
inline constexpr const wchar_t *kSaveFailedContent = L"图形中有图形文件无法保存的数据。";

} // namespace doctext
