// An adapter that shows the core's calls: it keeps the screen they would
// leave (the runs written on a cleared screen), counts each kind of call and
// hands over the keys a test has "typed".
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <quorvandine/host_core.h>

struct FakeAdapter final : hosts::Adapter {
    std::deque<std::uint16_t> typed; // arrived, not yet read
    hosts::ScreenSize size{25, 80};
    std::array<std::array<std::uint8_t, 160>, hosts::MAX_SCREEN_ROWS> screen{};
    std::vector<hosts::Run> runs; // since the last take_runs
    hosts::CursorPlace cursor;
    int clears = 0, waits = 0, flushes = 0, cursor_places = 0, lends = 0, takes = 0;

    void read_input(hosts::KeyQueue& keys) override {
        while (!typed.empty()) {
            keys.push(typed.front());
            typed.pop_front();
        }
    }
    void wait_for_input(int) override { ++waits; }
    hosts::ScreenSize screen_size() override { return size; }
    void clear() override {
        ++clears;
        for (auto& row : screen)
            for (std::size_t c = 0; c < row.size(); c += 2) {
                row[c] = ' ';
                row[c + 1] = 0x07;
            }
    }
    void write(const hosts::Run& run) override {
        runs.push_back(run);
        auto& row = screen.at(static_cast<std::size_t>(run.row));
        for (int c = run.from * 2; c < run.to * 2; ++c)
            row[static_cast<std::size_t>(c)] = run.cells[c];
    }
    void place_cursor(const hosts::CursorPlace& c) override {
        cursor = c;
        ++cursor_places;
    }
    void flush() override { ++flushes; }
    void bell() override {}
    void lend_screen() override { ++lends; }
    void take_screen_back() override { ++takes; }

    // The screen row's characters, as text.
    std::string text(int row) const {
        std::string out;
        for (std::size_t c = 0; c < 160; c += 2)
            out += static_cast<char>(screen.at(static_cast<std::size_t>(row))[c]);
        return out;
    }
};
