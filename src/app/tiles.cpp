/*
 * Builds the main menu from one static table of module groups. TileMenu turns the table into
 * captions and tiles and emits chosen() with the module of the clicked tile; tileName() searches
 * the same table, so names and tiles cannot drift apart. A Tile draws itself from its table row
 * and from its enabled, hover, pressed and focus state. Adding a module is a matter of the table,
 * as long as its group still fits in its row of the grid.
 */
#include "app/tiles.h"

#include "shared/navigation.h"
#include "ui/widgets.h"

#include <QKeyEvent>
#include <QPainter>

namespace quorvan::app {

namespace {

// One row of the table: above, word and below are the three texts painted from top to bottom.
struct TileSpec {
    Modulo modulo;
    const char* name;
    const char* icon;
    const char* above;
    const char* word;
    const char* below;
};

struct Group {
    const char* caption;
    QColor color;
    std::vector<TileSpec> tiles;
};

const std::vector<Group>& groups()
{
    using enum Modulo;
    // Built at the first call and kept, so references to its elements stay valid. The order here
    // is the order in the grid.
    static const std::vector<Group> all{
        {"Módulos Operacionais",
         ui::color::blue,
         {{Consulta, "MnGerencialProcesso", "scales", "Módulo de Consulta", "Proc", "Processo"},
          {Tarefa, "MnConsultaTarefa", "checklist", "Módulo Gerencial", "Tar", "Tarefa"},
          {Cadastro, "MnTileItem3", "file-add", "Módulo Gerencial", "Cad", "Documento/Processo"},
          {Publicacao, "MnTileItem2", "gazette", "Módulo Publicação", "Pub", "Processo"}}},
        {"Módulos Gerenciais",
         {0x0F, 0x76, 0x86},
         {{Zunt, "MmModuloZunt", "report", "Módulo Gerencial", "ZUnt", "Processo"},
          {Indicador, "MnTileItem5", "gauge", "Módulo Gerencial", "KPI", "Indicador"},
          {Tabela, "MnTileItem1", "grid", "Módulo Edição", "Tbl", "Tabela"},
          {Pessoa, "MnModuloPessoas", "people", "Módulo Gerencial", "Pes", "Pessoa"}}},
        {"Módulos Administrativos",
         {0xC2, 0x57, 0x1A},
         {{Robot, "MnTileItem6", "robot", "Robot", "Prod", "Automatização"}}},
        {"Módulos Financeiros",
         {0x23, 0x7A, 0x4B},
         {{Financeiro, "MnModoCusta", "receipt", "Módulo Gerencial", "Fina", "Custa"},
          {Kolm, "MnKolm", "wallet", "Módulo Gerencial", "Kolm", "Financeiro"}}},
    };
    return all;
}

class Tile final : public QAbstractButton {
public:
    Tile(const TileSpec& spec, QColor color)
        : m_spec(spec)
        , m_color(color)
    {
        setObjectName(spec.name);
        // The texts are painted, not set on the button, so assistive tools need them here, with
        // the big word first: "Tar, Módulo Gerencial, Tarefa".
        setAccessibleName(QString("%1, %2, %3").arg(spec.word, spec.above, spec.below));
        setFixedSize(170, 118);
        // Repaints the tile when the pointer enters or leaves; the painting depends on
        // underMouse().
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
        setEnabled(Navigation::canOpen(spec.modulo));
        if (!isEnabled())
            setToolTip("Módulo não disponível nesta versão");
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // The base class clicks on the space bar; Return and Enter are added here.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            click();
        else
            QAbstractButton::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintCard(painter);

        const QRect inside = rect().marginsRemoved({14, 12, 14, 12});
        // The badge sits at the right edge, centred in height. The inner area is 142 by 94 from
        // (14, 12), so right() is 155 and the badge covers x from 114 to 155 and y from 38 to 79.
        paintBadge(painter, {inside.right() - 41, inside.center().y() - 20, 42, 42});
        // The three texts share one rectangle and differ in vertical alignment, so they do not
        // push each other; a disabled tile overrides the given colour.
        const auto write = [&](const char* text, Qt::Alignment where, int size, QFont::Weight weight, QColor color) {
            QFont style = font();
            style.setPixelSize(size);
            style.setWeight(weight);
            painter.setFont(style);
            painter.setPen(isEnabled() ? color : ui::color::disabled);
            painter.drawText(inside, Qt::AlignLeft | where, text);
        };
        write(m_spec.above, Qt::AlignTop, 11, QFont::Normal, ui::color::muted);
        write(m_spec.word, Qt::AlignVCenter, 29, QFont::DemiBold, m_color);
        write(m_spec.below, Qt::AlignBottom, 13, QFont::Medium, ui::color::text);
    }

private:
    void paintCard(QPainter& painter) const
    {
        // The focus frame appears only if the focus was last moved by keyboard, so a mouse click
        // does not leave one behind.
        const bool focused = hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange);
        const bool lit = isEnabled() && (underMouse() || focused);
        const qreal border = focused ? 2 : 1;
        painter.setPen(QPen(lit ? m_color : ui::color::line, border));
        painter.setBrush(!isEnabled() ? ui::color::surface : isDown() ? ui::color::hover : QColor(Qt::white));
        // A pen is centred on its path, so the rectangle shrinks by half the border, 0.5 or 1
        // pixel, to keep the whole stroke inside the tile.
        painter.drawRoundedRect(QRectF(rect()) - QMarginsF(border, border, border, border) / 2, 6, 6);
    }

    void paintBadge(QPainter& painter, const QRect& place) const
    {
        const QColor color = isEnabled() ? m_color : ui::color::disabled;
        const bool filled = isEnabled() && underMouse();
        QColor wash = color;
        // At rest the badge is a faint wash of the colour, 28 of 255 or about 11 percent; under
        // the pointer it is solid with a white icon.
        wash.setAlpha(filled ? 255 : 28);
        painter.setPen(Qt::NoPen);
        painter.setBrush(wash);
        painter.drawRoundedRect(place, 10, 10);
        ui::icon(m_spec.icon, filled ? Qt::white : color).paint(&painter, place.marginsRemoved({8, 8, 8, 8}));
    }

    TileSpec m_spec;
    QColor m_color;
};

} // namespace

TileMenu::TileMenu()
{
    static constexpr int tilesInRow = 4;
    setObjectName("MnTile");
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins({});
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(ui::spacing);

    // Each row of tiles has a row of captions above it.
    int place = 0;
    for (const Group& group : groups()) {
        // Integer division comes first: places 0 to 3 give row 0, 4 to 7 row 2, 8 to 11 row 4. It
        // is worked out once per group, so a group must not run past the end of its row. The last
        // group starts at place 9, hence caption row 4, column 1, beside the single tile of the
        // group before it.
        const int row = place / tilesInRow * 2;
        QLabel* caption = ui::label({}, group.caption, "group");
        caption->setContentsMargins(0, row == 0 ? 4 : 14, 0, 0);
        grid->addWidget(caption, row, place % tilesInRow);
        for (const TileSpec& spec : group.tiles) {
            auto* tile = new Tile(spec, group.color);
            // The module is copied into the lambda, which outlives the loop variable.
            connect(tile, &Tile::clicked, this, [this, modulo = spec.modulo] { emit chosen(modulo); });
            grid->addWidget(tile, row + 1, place++ % tilesInRow);
        }
    }
}

QString tileName(Modulo modulo)
{
    for (const Group& group : groups()) {
        if (const auto tile = std::ranges::find(group.tiles, modulo, &TileSpec::modulo); tile != group.tiles.end())
            return tile->name;
    }
    // A module without a tile gives an empty name.
    return {};
}

} // namespace quorvan::app
