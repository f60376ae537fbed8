// The review overview: every generated picture at twice its size, labelled, on one page.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace grubnik::tools {

struct LabelledPicture {
    QString label;
    QImage picture;
    int frameWidth = 0;  // draws frame separators when > 0
};

[[nodiscard]] QImage ComposeContactSheet(const std::vector<LabelledPicture>& pictures);

}  // namespace grubnik::tools
