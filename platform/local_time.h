// Local date and time; tests can fix it to a given moment.
#pragma once

struct PlatLocalTime {
    int year;         // e.g. 2001
    int month;        // 1..12
    int day;          // 1..31
    int weekday;      // 0 Sunday .. 6 Saturday
    int hour;         // 0..23
    int minute;       // 0..59
    int second;       // 0..59
    int millisecond;  // 0..999
};

void PlatGetLocalTime(PlatLocalTime* out);

// Every later PlatGetLocalTime returns *t; nullptr goes back to the real time.
void PlatFixLocalTime(const PlatLocalTime* t);
