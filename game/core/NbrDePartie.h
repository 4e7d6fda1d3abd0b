#pragma once

// The number of games started, over all time.
class NbrDePartie {
public:
    static void Add();
    static int Get();
};
