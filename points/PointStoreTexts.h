// The texts of point storage: questions, captions and messages of the storage checks, dialogs and flow.
#pragma once

namespace storetext {

inline constexpr const wchar_t *kPrompt = L"提示";         // caption of the store questions
inline constexpr const wchar_t *kInfoPrompt = L"信息提示"; // caption of the offset dialog's question
// Storing while no current position comes from the receiver (the text of Korvel's job store).
inline constexpr const wchar_t *kNoCurrentData = L"当前没有接收到数据,不能存储数据";
// Storing a position beyond the central meridian's zone: the text of the central-meridian warning.
inline constexpr const wchar_t *kMeridianWrong = L"中央子午线设置错误\r\n请重新设置!";
inline constexpr const wchar_t *kAgeQuestion = L"当前GPS坐标有%u秒延迟，是否仍要保存？";
inline constexpr const wchar_t *kPrecisionQuestion = L"精度因子(RMSH和RMSV)过大，确定要存储吗?";
// A computed point no map or point library can hold (a distance typed a thousand times too long, say): what
// the offset stores, the calculators that store a point and the COGO bar say, storing nothing.
inline constexpr const wchar_t *kPointOffAnyMap = L"计算点超出图形范围！";
inline constexpr const wchar_t *kDifferentialQuestion = L"当前无差分信号,确定要存储吗?";
inline constexpr const wchar_t *kFixed = L"固定解";
inline constexpr const wchar_t *kNotFixed = L"非固定解";
// "esystem.sys" could not be made (it was not there); written over, its failure is "写入…".
inline constexpr const wchar_t *kSystemFileError = L"创建esystem.sys文件错误,请检查!";
// The job's ".ini" could not be written over with the changed settings.
inline constexpr const wchar_t *kIniFileError = L"写入Ini文件错误,请检查错误!";
inline constexpr const wchar_t *kDataFileError = L"写入测量数据文件错误,该点未存储,请检查!";
// The causes PointNotStoredText names, each with the file that could not be written.
inline constexpr const wchar_t *kCardFull = L"存储空间已满,无法写入%s,该点未存储,请检查!";
inline constexpr const wchar_t *kFileNotWritable = L"%s不允许写入,该点未存储,请检查!";
inline constexpr const wchar_t *kFolderGone = L"%s所在的文件夹不存在,该点未存储,请检查!";
inline constexpr const wchar_t *kFileWriteError = L"写入%s出错(错误码%u),该点未存储,请检查!";
inline constexpr const wchar_t *kBaseZeroQuestion = L"基准站已知坐标为零,确定要存储吗?";
inline constexpr const wchar_t *kBaseStored =
    L"存储成功,基准站坐标存储在Resule文件夹的RightBase.dat和RightBase.RTK中";
inline constexpr const wchar_t *kSmoothing = L"正在平滑处理";
inline constexpr const wchar_t *kCollecting = L"数据采集";
inline constexpr const wchar_t *kEmptyName = L"点名不可为空";
inline constexpr const wchar_t *kBracketInName = L"点名不可含有“[”，请重新输入!";
// Characters that would break the rows of the files written for other programs.
inline constexpr const wchar_t *kRowBreakInName = L"点名不可含有逗号、引号或空格，请重新输入!";
inline constexpr const wchar_t *kRowBreakInCode = L"编码不可含有逗号或引号，请重新输入!";
inline constexpr const wchar_t *kRowBreakInText = L"文字不可含有逗号或引号，请重新输入!";
// A name and code whose record would not fit its survey file's line (the fields after the cut lost).
inline constexpr const wchar_t *kRecordTooLong = L"点名或编码过长，测量数据文件的一行存不下，请缩短!";
inline constexpr const wchar_t *kAllPoints = L"全部";
// An automatic storage interval of 0 seconds or metres would record nothing.
inline constexpr const wchar_t *kAutoIntervalZero = L"自动存储间隔必须大于0！";

} // namespace storetext
