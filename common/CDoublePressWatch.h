// The double press of 'B' that opens the stored points (Quarno's survey point library, Korvel's
// recorded-point view): a second press in the same minute of the clock and at most 2 seconds after the
// first. A double press is then forgotten, so a third press counts as a first one.
#pragma once

class CDoublePressWatch {
public:
    // A press at this minute and second of the clock; true when it is the second of a double press.
    // Quarno's frame passes its local time.
    bool Press(int minute, int second);
    // A press now by the system clock (UTC): Korvel's screens time the key by it.
    bool Press();

private:
    // No press kept: a first press in seconds 0 and 1 of a minute 0 only arms.
    int m_nMinute = -1;
    int m_nSecond = -1;
};
