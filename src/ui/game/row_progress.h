#pragma once

#include <vector>

// The player's progress for each row of a catalog list (a stage's stars, a
// launcher's ownership): read once per row, read again on each refresh, and
// only the rows whose progress really changed are reported.
template <typename Progress>
class RowProgress {
public:
    // `read(row)` gives a row's progress now.
    template <typename Read>
    RowProgress(int rows, Read read)
    {
        for (int row = 0; row < rows; ++row)
            _rows.push_back(read(row));
    }

    int size() const { return int(_rows.size()); }
    const Progress& operator[](int row) const { return _rows[size_t(row)]; }

    // Reads every row again and calls `changed(row)` for each that differs.
    template <typename Read, typename Changed>
    void refresh(Read read, Changed changed)
    {
        for (int row = 0; row < size(); ++row) {
            Progress now = read(row);
            if (now == _rows[size_t(row)])
                continue;
            _rows[size_t(row)] = std::move(now);
            changed(row);
        }
    }

private:
    std::vector<Progress> _rows;
};
