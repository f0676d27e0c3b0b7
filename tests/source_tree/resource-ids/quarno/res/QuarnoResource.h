// The sample's resource header: ids and tables of ids belong here.
#pragma once

struct MisplacedDlgIds {
    static constexpr UINT IDD = 4000;
    static constexpr int IDC_NAME = 4010;
    static constexpr int IDC_NAME_2 = 4011;
    static constexpr int kFieldIds[] = {4012, 4013};
};
