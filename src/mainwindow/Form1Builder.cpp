#include "mainwindow/Form1Builder.h"

#include "mainwindow/Form1Layout.h"
#include "platform/qt/Accessibility.h"
#include "platform/qt/ComboBox.h"
#include "platform/qt/CursorTable.h"
#include "platform/qt/GroupBox.h"
#include "platform/qt/Label.h"
#include "platform/qt/Memo.h"
#include "platform/qt/Picture.h"
#include "platform/qt/ScrollBar.h"
#include "platform/qt/Shape.h"
#include "platform/qt/SpeedButton.h"
#include "platform/pictures/ResourcePicture.h"
#include "simulation/MaterialTables.h"
#include "shared/WindowFont.h"

#include <QPalette>
#include <stdexcept>
#include <string>

using qtforms::Accessibility;
using qtforms::ComboBox;
using qtforms::CursorTable;
using qtforms::FontSpec;
using qtforms::GroupBox;
using qtforms::Label;
using qtforms::Memo;
using qtforms::Picture;
using qtforms::Shape;
using qtforms::SpeedButton;
using form1::Kind;

namespace {
std::string rowError(const QString& row, const char* what)
{
    return "Tabella della finestra di simulazione, riga \"" + row.toStdString() + "\": " + what + ".";
}

// The settings row of a control, which its table must have.
template <typename Row>
const Row* settingsFor(const QList<Row>& rows, const QString& name, const char* table)
{
    for (const Row& row : rows)
        if (row.name == name)
            return &row;
    throw std::logic_error(rowError(name, (std::string("manca nella tabella delle ") + table).c_str()));
}

// A control that a row names, which an earlier row must have made.
QWidget* existing(const QHash<QString, QWidget*>& controls, const QString& name, const QString& row)
{
    QWidget* widget = controls.value(name);
    if (!widget)
        throw std::logic_error(rowError(row, ("nomina il controllo sconosciuto \"" + name.toStdString() + "\"").c_str()));
    return widget;
}
}  // namespace

QHash<QString, QWidget*> Form1Builder::build(QWidget* client, Form1Controls& named)
{
    // Before the first control: a control can be asked for its interface as soon
    // as it is made (setting a caption tells assistive technology), and the
    // toolkit keeps the first interface it gives.
    Accessibility::install();
    QHash<QString, QWidget*> controls;
    controls.insert(QStringLiteral("Form1"), client);
    for (const auto& row : form1::controls()) {
        if (controls.contains(row.name))
            throw std::logic_error(rowError(row.name, "il nome compare due volte"));
        QWidget* parent = existing(controls, row.parent, row.name);
        QWidget* widget = createControl(row.name, static_cast<int>(row.kind), parent, named);
        widget->setObjectName(row.name);
        widget->setGeometry(row.box);
        controls.insert(row.name, widget);
    }
    for (const auto& hint : form1::hints())
        existing(controls, hint.control, hint.control)->setToolTip(hint.text);
    CursorTable::assign(existing(controls, QStringLiteral("Label5"), QStringLiteral("Label5")), CursorTable::crSize);
    const QStringList& order = form1::tabOrder();
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(existing(controls, order[i - 1], order[i - 1]), existing(controls, order[i], order[i]));
    for (const QString& name : form1::pointingHandControls())
        existing(controls, name, name);
    for (const auto& row : form1::accessibleNames()) {
        QWidget* widget = existing(controls, row.control, row.control);
        if (row.role == QAccessible::NoRole)
            widget->setAccessibleName(row.name);
        else
            Accessibility::describe(widget, row.role, row.name);
        if (!row.caption.isEmpty())
            Accessibility::setCaption(widget, existing(controls, row.caption, row.control));
    }
    bindNames(controls, named);
    return controls;
}

QWidget* Form1Builder::createControl(const QString& name, int kind, QWidget* parent, Form1Controls& named)
{
    switch (static_cast<Kind>(kind)) {
    case Kind::Label: {
        const auto* row = settingsFor(form1::labels(), name, "etichette");
        auto* label = new Label(parent);
        FontSpec font = WindowFont::spec();
        if (row->fontColor.isValid())
            font.color = row->fontColor;
        label->setFontSpec(font);
        label->setBackground(parent == named.GroupBox1 ? form1::groupBoxColor : form1::windowColor);
        label->setAlignment(row->alignment);
        label->setCaption(row->caption);
        label->setAutoSize(row->autoSize);   // after the stored caption: loading fits nothing
        return label;
    }
    case Kind::Shape:
        return new Shape(parent, settingsFor(form1::shapes(), name, "figure")->style);
    case Kind::SpeedButton: {
        auto* button = new SpeedButton(parent);
        const bool scale = name == QLatin1String("bilancia");
        button->setFontSpec(scale ? form1::bilanciaFont : WindowFont::spec());
        button->setCaption(scale ? form1::bilanciaCaption : form1::exitCaption);
        return button;
    }
    case Kind::Picture: {
        auto* picture = new Picture(parent);
        picture->setImage(ResourcePicture::load(QStringLiteral("floor")), true);
        return picture;
    }
    case Kind::Panel: {
        auto* panel = new QWidget(parent);
        panel->setAutoFillBackground(true);
        QPalette palette = panel->palette();
        palette.setColor(QPalette::Window, form1::windowColor);
        panel->setPalette(palette);
        panel->setFocusPolicy(Qt::NoFocus);
        return panel;
    }
    case Kind::GroupBox:
        return named.GroupBox1 = new GroupBox(parent, form1::groupBoxColor);
    case Kind::ComboBox: {
        const auto* row = settingsFor(form1::combos(), name, "elenchi");
        auto* combo = new ComboBox(parent, row->color, row->font, form1::comboRowHeight);
        const bool solids = name == QLatin1String("Ctiposolido");
        if (solids)
            for (const auto& material : sim::MaterialTables::solids())
                combo->addItem(QString::fromUtf8(material.itemText.data(), qsizetype(material.itemText.size())));
        else
            for (const auto& liquid : sim::MaterialTables::liquids())
                combo->addItem(QString::fromUtf8(liquid.itemText.data(), qsizetype(liquid.itemText.size())));
        combo->setMaxVisibleItems(row->visibleRows);
        combo->setStartText(row->startText);
        return combo;
    }
    case Kind::ScrollBar: {
        auto* bar = new qtforms::ScrollBar(Qt::Vertical, parent);
        bar->setReadingReversed(form1::barraReadsReversed);
        bar->setRange(form1::barraMin, form1::barraMax);
        bar->setSingleStep(1);
        bar->setPageStep(1);
        bar->setValue(form1::barraPosition);
        bar->setFocusPolicy(Qt::StrongFocus);
        return bar;
    }
    case Kind::Memo: {
        auto* memo = new Memo(parent, form1::noticeColor, form1::noticeFont);
        memo->setLines(form1::noticeLines);
        memo->hide();
        return memo;
    }
    }
    throw std::logic_error(rowError(name, "tipo di controllo sconosciuto"));
}

void Form1Builder::bindNames(const QHash<QString, QWidget*>& controls, Form1Controls& named)
{
    // Every name the window's code uses must be a control of the right kind.
    auto get = [&controls]<typename T>(T*& field, const char* name) {
        field = dynamic_cast<T*>(existing(controls, QLatin1String(name), QLatin1String(name)));
        if (!field)
            throw std::logic_error(rowError(QLatin1String(name), "non è un controllo del tipo atteso"));
    };
    get(named.Label11, "Label11"), get(named.Label2, "Label2"), get(named.Label5, "Label5");
    get(named.Label6, "Label6"), get(named.Label7, "Label7"), get(named.psllabel, "psllabel");
    get(named.nspinta2, "nspinta2"), get(named.nspinta1, "nspinta1"), get(named.vlspostato, "vlspostato");
    get(named.PESOINFO, "PESOINFO"), get(named.lbautore, "lbautore"), get(named.Volumesolido, "Volumesolido");
    get(named.volvuoto, "volvuoto");
    get(named.liquido, "liquido"), get(named.Solido, "Solido"), get(named.spinta, "spinta"), get(named.peso, "peso");
    get(named.bilancia, "bilancia"), get(named.SpeedButton1, "SpeedButton1");
    get(named.Image1, "Image1"), get(named.Panel1, "Panel1"), get(named.GroupBox1, "GroupBox1");
    get(named.Ctiposolido, "Ctiposolido"), get(named.tipol, "tipol");
    get(named.BARRA, "BARRA"), get(named.Memo2, "Memo2");
}
