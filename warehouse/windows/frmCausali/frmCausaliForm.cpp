// The form of the causes' window: its band, list and record tab.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/engine/Globals.h"
#include "warehouse/windows/frmCausali/frmCausali.h"

using namespace morvo;

ComboLettere::ComboLettere(QWidget* parent, const QString& name, const QStringList& letters) : QComboBox(parent) {
  setObjectName(name);
  addItems(letters);
  // Adding items to an empty combo selects the first one; -1 undoes that, so no letter shows
  // before a row supplies one.
  setCurrentIndex(-1);
  // The activated signal comes from the user's choice only, so a letter set by ShowValue is not
  // taken for an edit.
  connect(this, &QComboBox::activated, this, [this] { userChanged(); });
}

// Shows the row's value without telling other listeners. The match ignores case and outer spaces,
// so "s " selects "S"; null or a letter not in the list selects nothing. The changed flag is
// cleared last, as the shown value is the stored one.
void ComboLettere::ShowValue(const QVariant& v) {
  QSignalBlocker quiet(this);
  setCurrentIndex(v.isNull() ? -1 : findText(v.toString().trimmed(), Qt::MatchFixedString));
  SetDataChanged(false);
}

// No selection is handed back as null, not as an empty text.
QVariant ComboLettere::EditedValue() const { return currentIndex() < 0 ? QVariant() : QVariant(currentText()); }

// The record helper starts on a null control because DatCaus does not exist yet; the real one is
// assigned below.
frmCausali::frmCausali(QWidget* parent) : ElencoScheda(parent), scheda_(nullptr) {
  setObjectName(QStringLiteral("frmCausali"));
  setWindowTitle(QStringLiteral("Causali di Magazzino"));
  setMinimumSize(640, 420);
  // ToolClick recognises the first tool by its id 0 and the others by name, so these ids and names
  // must stay in step with it.
  ActiveBarPrc = Barra(QStringLiteral("ActiveBarPrc"),
                       {{0, "Nuovo", nullptr, "Crea"}, {1, "Cancella"}, {2, "Stampa"}, {3, "Uscita", nullptr, "Uscita (Esc)"}});
  QWidget *list, *card;
  Schede(list, card);

  auto* lv = new QVBoxLayout(list);
  auto* searches = new QHBoxLayout;
  MaskEdBox2 = Casella(list, QStringLiteral("MaskEdBox2"), Lettere(30), QStringLiteral("Ricerca per ..."));
  searches->addWidget(MaskEdBox2, 3);
  searches->addStretch(2);
  lv->addLayout(searches);
  DatCaus = new DataControl(list, QStringLiteral("DatCaus"));
  GridCaus = new DataGrid(list, QStringLiteral("GridCaus"));
  // CampiGrid reads these columns to form StrAdo0, so a column added or removed here also changes
  // the list query.
  GridCaus->SetColumns({GridColumn::Of(QStringLiteral("Cod."), QStringLiteral("CODICE_CAUS"), 700),
                        GridColumn::Of(QStringLiteral("Caus. Inv."), QStringLiteral("CNT"), 900),
                        GridColumn::Of(QStringLiteral("Descrizione"), QStringLiteral("DESC_CAUS"), 4200),
                        GridColumn::Of(QStringLiteral("Tipo"), QStringLiteral("TIPOLOGIA"), 600),
                        GridColumn::Of(QStringLiteral("Cli  For"), QStringLiteral("CLIENT_FORN"), 800)});
  GridCaus->SetDataSource(DatCaus);
  lv->addWidget(GridCaus, 1);
  lv->addWidget(DatCaus);
  // Must come after DatCaus is created and before Lista, which receives the address of this
  // member.
  scheda_ = SchedaElenco(DatCaus);
  scheda_.Su([] { return QStringLiteral("tbCausaliMg"); }, QStringLiteral("CODICE_CAUS"));
  Lista(DatCaus, GridCaus, &scheda_);
  ScegliConF2();
  MaskEdBox2->installEventFilter(this);
  // Searches at each keystroke unless CnfRicTab is set; in that case the event filter installed
  // above searches when the box loses the focus. The setting is read at each event, not once here.
  connect(MaskEdBox2, &QLineEdit::textEdited, this, [this] {
    if (!CnfRicTab) VerSql();
  });

  auto* g = new QGridLayout(card);
  Text2 = new TextBox(card, QStringLiteral("Text2"));
  // The code is the key of the row and is given by NuovaCausale, so the user can see it but not
  // type it.
  Text2->SetLocked(true);
  MaskEdBox1 = Casella(card, QStringLiteral("MaskEdBox1"), Lettere(30));
  Combo1 = new ComboLettere(card, QStringLiteral("Combo1"), {QStringLiteral("C"), QStringLiteral("S"), QStringLiteral("X")});
  Combo2 = new ComboLettere(card, QStringLiteral("Combo2"), {QStringLiteral("C"), QStringLiteral("F"), QStringLiteral("_")});
  Check1 = new CheckBox(QStringLiteral("Movimento Magazzino 'Inverso'"), card, QStringLiteral("Check1"));
  Check2 = new CheckBox(QStringLiteral("Causale di Vendita (per Tipo=S, Soggetto=C)"), card, QStringLiteral("Check2"));
  Check3 = new CheckBox(QStringLiteral("Stampa Inventario"), card, QStringLiteral("Check3"));
  MaskEdBox7 = Casella(card, QStringLiteral("MaskEdBox7"), Lettere(4));
  Text1 = new TextBox(card, QStringLiteral("Text1"));
  // The returned row is where the check boxes go on; the second call starts from the row they
  // leave free.
  int row = Righe(g, {{"Cod.", Text2, QStringLiteral("CODICE_CAUS"), nullptr, false},
                      {"Descrizione", MaskEdBox1, QStringLiteral("DESC_CAUS")},
                      {"Tipo di Movimentazione", Combo1, QStringLiteral("TIPOLOGIA"),
                       new QLabel(QStringLiteral("(C=Carico, S=Scarico, X=Ordine o Impegno)"), card)},
                      {"Soggetto (C=Cliente, F=Fornitore, _=Nessuno)", Combo2, QStringLiteral("CLIENT_FORN")}});
  for (auto [check, column] : {std::pair{Check1, "CNT"}, std::pair{Check2, "CAUSVEND"}, std::pair{Check3, "INVENTARIO"}}) {
    g->addWidget(check, row++, 1);
    check->SetDataSource(DatCaus, QString::fromLatin1(column));
    Campo(check);
  }
  row = Righe(g, {{"Tipo Documento", MaskEdBox7, QStringLiteral("TIPODOC")}, {"Note", Text1, QStringLiteral("NOTE")}}, row);
  // The first row after the fields takes the spare height, which keeps the fields together at the
  // top.
  g->setRowStretch(row, 1);
  // The type and the subject decide at once whether the cause may be a sales cause.
  for (ComboLettere* c : {Combo1, Combo2}) connect(c, &QComboBox::activated, this, [this] { AbilitaVendita(); });
}
