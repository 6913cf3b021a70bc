#include "app/widgets/report_list_view.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStyleOptionHeader>

namespace tavrin {

namespace {

// Qt sizes a header section as if its caption were bold, because highlighted sections
// are drawn bold. Ours are never highlighted, so they are sized in the face they are
// drawn in: the list then needs no bold face loaded before its first paint.
class ColumnHeader final : public QHeaderView {
public:
    explicit ColumnHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
        setHighlightSections(false);
    }

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override {
        if (highlightSections() || !model() ||
            model()->headerData(logicalIndex, orientation(), Qt::SizeHintRole).isValid())
            return QHeaderView::sectionSizeFromContents(logicalIndex);
        ensurePolished();
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.section = logicalIndex;
        const QVariant font = model()->headerData(logicalIndex, orientation(), Qt::FontRole);
        option.fontMetrics = QFontMetrics(font.canConvert<QFont>() ? font.value<QFont>() : this->font());
        option.text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
        if (isSortIndicatorShown())
            option.sortIndicator = QStyleOptionHeader::SortDown;
        return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
    }
};

} // namespace

ReportListView::ReportListView(QWidget* parent) : QTableView(parent) {
    setHorizontalHeader(new ColumnHeader(this));
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(false);
    // The style's minimum (about 40 pixels with our font) would widen the 30-pixel column.
    horizontalHeader()->setMinimumSectionSize(1);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setCornerButtonEnabled(false);
}

void ReportListView::mousePressEvent(QMouseEvent* event) {
    if (!indexAt(event->position().toPoint()).isValid()) {
        clearSelection();
        setCurrentIndex(QModelIndex());
    }
    QTableView::mousePressEvent(event);
}

} // namespace tavrin
