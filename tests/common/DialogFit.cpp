/*
 * Checks that a window's controls show their text whole and lie apart. ControlsFit gathers the
 * visible controls with CollectControls and runs TextFits on each, which picks a measure by the
 * control's kind; it also compares every control's area with the window and with the controls
 * before it. Each measure builds the style option the control paints with, asks the style for the
 * room it leaves for text, measures the text with the control's font and hands both to Compare.
 * Faults are gathered into one message instead of stopping at the first, so one run lists every
 * cut text and overlap.
 */
#include "tests/common/DialogFit.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTreeView>

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

std::string Name(const QWidget& control)
{
    // A control without an object name is reported by its class name, so a message still says
    // which kind of control failed.
    return control.objectName().isEmpty() ? std::string(control.metaObject()->className())
                                          : control.objectName().toStdString();
}

std::string Extent(QSize size)
{
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

testing::AssertionResult Compare(const QWidget& control, const QString& text, QSize needed, QRect room)
{
    // Both dimensions must fit: a text of 81x16 in room of 80x20 fails on width alone and is
    // reported as "needs 81x16, has 80x20".
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << Name(control) << " \"" << text.toStdString() << "\" needs "
                                       << Extent(needed) << ", has " << Extent(room.size());
}

// Lines break where the text breaks them, and where a word-wrapping label
// runs out of width.
testing::AssertionResult LabelFits(const QLabel& label)
{
    const int margin = label.margin();
    // The margin comes off all four sides of the contents rect, inside which the label draws.
    const QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    const int flags = label.wordWrap() ? Qt::TextWordWrap : 0;
    // The rect is as wide as the room and very tall, so word wrap breaks at the room's width and
    // height never cuts the measure. Without the wrap flag only the text's own line breaks split
    // it, and a long line comes back wider than the room.
    const QRect needed = label.fontMetrics().boundingRect(QRect(0, 0, room.width(), 100000), flags, label.text());
    return Compare(label, label.text(), needed.size(), room);
}

testing::AssertionResult ButtonFits(const QPushButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    // The default flags go into the option because a style can reserve extra frame for a default
    // button, which shrinks its contents rect.
    if (button.autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    if (button.isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    const QRect room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    // With the mnemonic flag an "&" is not measured as a character, since the button draws an
    // underline in its place.
    const QSize needed = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
    return Compare(button, button.text(), needed, room);
}

// As the edit paints its text: inside the style's contents, less the text
// margins and a margin of its own of two pixels on either side.
testing::AssertionResult EditFits(const QLineEdit& edit)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.contentsRect();
    // A frameless edit gets a line width of zero, so the style's contents rect takes no frame off.
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (edit.isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    const QRect room = edit.style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
                           .marginsRemoved(edit.textMargins())
                           .adjusted(2, 0, -2, 0);
    // displayText is what shows, which for a password edit is the masked characters rather than
    // the stored text.
    const QSize needed(edit.fontMetrics().horizontalAdvance(edit.displayText()), edit.fontMetrics().height());
    return Compare(edit, edit.displayText(), needed, room);
}

testing::AssertionResult DropDownFits(const QComboBox& box)
{
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = box.isEditable();
    option.frame = box.hasFrame();
    option.currentText = box.currentText();
    option.subControls = QStyle::SC_All;
    // Only the edit field counts: the part where the current entry is drawn, without the drop-down
    // arrow.
    const QRect room =
        box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
    const QSize needed(box.fontMetrics().horizontalAdvance(box.currentText()), box.fontMetrics().height());
    return Compare(box, box.currentText(), needed, room);
}

bool IsControl(const QWidget& widget)
{
    // Scroll areas count as controls so that CollectControls stops at them and does not report
    // their viewport and scroll bars as controls of their own.
    return qobject_cast<const QLabel*>(&widget) || qobject_cast<const QAbstractButton*>(&widget) ||
           qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractScrollArea*>(&widget);
}

// The controls that show in window, looking into plain containers but not
// into the controls themselves (a list's viewport and scroll bars are the list).
void CollectControls(const QWidget& window, const QWidget& parent, std::vector<const QWidget*>& controls)
{
    for (const QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Child windows, such as a dialog opened from this one, are skipped, and so are controls
        // hidden within the window. Visibility is judged relative to window, so the check also
        // works before the window is shown.
        if (child->isWindow() || !child->isVisibleTo(&window))
            continue;
        if (IsControl(*child))
            controls.push_back(child);
        else
            CollectControls(window, *child, controls);
    }
}

QRect AreaIn(const QWidget& window, const QWidget& control)
{
    // The control's top-left corner in the window's coordinates, so that controls under different
    // containers can be compared.
    return {control.mapTo(&window, QPoint(0, 0)), control.size()};
}

} // namespace

testing::AssertionResult TextFits(const QWidget& control)
{
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return LabelFits(*label);
    if (const auto* button = qobject_cast<const QPushButton*>(&control))
        return ButtonFits(*button);
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control))
        return EditFits(*edit);
    if (const auto* box = qobject_cast<const QComboBox*>(&control))
        return DropDownFits(*box);
    return testing::AssertionSuccess();
}

testing::AssertionResult ControlsFit(const QWidget& window)
{
    std::vector<const QWidget*> controls;
    CollectControls(window, window, controls);
    // A window where nothing shows fails rather than passing with no checks.
    if (controls.empty())
        return testing::AssertionFailure() << "no control shows";
    std::ostringstream faults;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (const testing::AssertionResult fits = TextFits(*controls[i]); !fits)
            faults << "\n" << fits.message();
        const QRect area = AreaIn(window, *controls[i]);
        if (!window.rect().contains(area))
            faults << "\n" << Name(*controls[i]) << " reaches out of the client area " << Extent(window.size());
        // Each control is compared only with the ones before it, so each pair is checked once:
        // three controls give three pairs.
        for (std::size_t j = 0; j < i; ++j)
            if (area.intersects(AreaIn(window, *controls[j])))
                faults << "\n" << Name(*controls[i]) << " lies over " << Name(*controls[j]);
    }
    if (faults.str().empty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << faults.str();
}

testing::AssertionResult ColumnsFitTheirTexts(const QTreeView& list)
{
    const QAbstractItemView& view = list; // where the column size hint is public
    const QHeaderView* header = list.header();
    std::ostringstream cut;
    for (int column = 0; column < header->count(); ++column) {
        // A hidden column shows nothing and is not checked.
        if (header->isSectionHidden(column))
            continue;
        // The column needs the wider of its widest text and, when the header shows, its header
        // caption. For example, content of 120 and a header of 90 in a section of 100 report
        // "needs 120, has 100".
        const int needed =
            std::max(view.sizeHintForColumn(column), header->isHidden() ? 0 : header->sectionSizeHint(column));
        if (header->sectionSize(column) < needed)
            cut << "\ncolumn \"" << list.model()->headerData(column, Qt::Horizontal).toString().toStdString()
                << "\" needs " << needed << ", has " << header->sectionSize(column);
    }
    if (cut.str().empty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << Name(list) << cut.str();
}
