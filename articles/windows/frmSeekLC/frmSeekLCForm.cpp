// The form of the customer price-list window: its controls, their layout and the
// table of its tools. What the controls do is in frmSeekLC.cpp.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "articles/windows/CelleGriglia.h"
#include "articles/windows/frmSeekLC/frmSeekLC.h"
#include "lookup/windows/helpers/MdStd.h"
#include "parties/windows/SchedaElenco.h"

using namespace morvo;

namespace {
constexpr int kTwips = 15;
}

const std::vector<StrumentoListini>& frmSeekLC::Strumenti() {
  using K = Tool::Kind;
  static const std::vector<StrumentoListini> t{
      {0, "Clienti", "Customers", "Clienti", K::Button, "Clienti", 2, [](frmSeekLC& w) { w.Clienti(); }},
      {1, "Elimina Listino", "", "Cancella listino", K::Button, "Delete", 0, [](frmSeekLC& w) { w.EliminaListino(); }},
      {3, "Gruppi", "Groups", "Gruppi Merc. (associati a Clienti per ..., promozioni)", K::Check, "Gruppi", 2,
       [](frmSeekLC& w) { w.Gruppi(); }},
      {6, "All", "Tutti", "Elimina tutti i listini con fine validità", K::Check, "", 0, nullptr},
      {4, "Stampa", "", "Stampa", K::Button, "Print", 0, [](frmSeekLC& w) { w.Stampa(); }},
      {2, "Uscita", "", "Uscita (Esc)", K::Button, "Exit", 0, [](frmSeekLC& w) {
         // A row change not yet saved is saved first; a refused save keeps the window.
         if (VerifGridEdt(w.DatListP_, w.GridListP) == 0) w.reject();
       }},
  };
  return t;
}

void frmSeekLC::build() {
  setObjectName(QStringLiteral("frmSeekLC"));
  setWindowTitle(QStringLiteral("Listini Personalizzati Cliente"));
  setMinimumSize(13100 / kTwips, 6825 / kTwips);
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(2, 2, 2, 2);
  ActiveBar21 = new ActiveBar(this, QStringLiteral("ActiveBar21"));
  Band* band = ActiveBar21->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  for (const StrumentoListini& s : Strumenti()) {
    Tool* t = band->Add(s.id, QString::fromUtf8(s.nome), QString::fromUtf8(s.caption), s.tipo);
    if (*s.suggerimento) t->SetToolTipText(QString::fromUtf8(s.suggerimento));
  }
  top->addWidget(ActiveBar21->ToolBarOf(QStringLiteral("Principale"), this));

  Ricerche = new QWidget(this);
  auto* search = new QHBoxLayout(Ricerche);
  search->setContentsMargins(0, 0, 0, 0);
  MaskEdBox2 = new MaskEdBox(Ricerche, QStringLiteral("MaskEdBox2"));
  Maschera(MaskEdBox2, QStringLiteral(">") + QString(16, QLatin1Char('&')));
  MaskEdBox2->setToolTip(QStringLiteral("Ricerca per ..."));
  MaskEdBox2->setFixedWidth(2800 / kTwips);
  MaskEdBox2->hide();
  MaskEdBox1 = new MaskEdBox(Ricerche, QStringLiteral("MaskEdBox1"));
  Maschera(MaskEdBox1, QStringLiteral(">") + QString(40, QLatin1Char('&')));
  MaskEdBox1->setToolTip(QStringLiteral("Ricerca per ..."));
  MaskEdBox1->setFixedWidth(4500 / kTwips);
  search->addWidget(MaskEdBox2);
  search->addWidget(MaskEdBox1);
  search->addStretch(1);
  top->addWidget(Ricerche);

  DatListP_ = new DataControl(this, QStringLiteral("DatListP"));
  DatArt_ = new DataControl(this, QStringLiteral("DatArt"));
  DatArt_->hide();
  GridListP = new DataGrid(this, QStringLiteral("GridListP"));
  const struct {
    const char* caption;
    const char* field;
    int width;
    const char* format;
    bool locked;
  } columns[] = {{"Codice Articolo", "CODICE", 1800, "", true},
                 {"Cod.", "CODICE_CF", 700, "", true},
                 {"Nominativo Cliente", "NOMINATIVO", 3000, "", true},
                 {"Inizio Val.", "DATA1", 950, "0#-##-##", false},
                 {"Fine Val.", "DATA2", 950, "0#-##-##", false},
                 {"Listino", "LISTINO", 1200, "#,##0.00", false},
                 {"Sc.%", "SCONTO", 700, "##0.00", false},
                 {"2°Sc.%", "SCONTO1", 700, "##0.00", false},
                 {"3°Sc.%", "SCONTO2", 700, "##0.00", false},
                 {"F.M.", "FATMLT1", 700, "##0.00", false},
                 {"2° F.M.", "FATMLT2", 700, "##0.00", false},
                 {"3° F.M.", "FATMLT3", 700, "##0.00", false},
                 {"Q.tà", "QUANTITA", 900, "#,##0.00", false},
                 {"Categ.", "CODICE_CAT", 700, "", true},
                 {"Variante 1", "VAR", 1300, "", true},
                 {"Variante 2", "VAR1", 1300, "", true},
                 {"Gruppo Mrc.", "GRUPPO_MRC", 1500, "", true},
                 {"Simul.", "SIMUL", 600, "", true}};
  QVector<GridColumn> cols;
  for (const auto& c : columns) {
    GridColumn gc = GridColumn::Of(QString::fromUtf8(c.caption), QString::fromLatin1(c.field), c.width);
    gc.NumberFormat = QString::fromLatin1(c.format);
    gc.Locked = c.locked;
    if (*c.format && QLatin1String(c.format) != QLatin1String("0#-##-##")) gc.Alignment = dbgRight;
    cols.append(gc);
  }
  cols[0].Visible = false;
  cols[17].TextFalse = QStringLiteral(" ");
  cols[17].TextTrue = QStringLiteral("S");
  for (int i : {9, 10, 11}) cols[i].Visible = false;
  GridListP->SetColumns(cols);
  GridListP->SetDataSource(DatListP_);
  Celle = new CelleGriglia(GridListP, {13, 14, 15, 17});
  top->addWidget(GridListP, 1);
  top->addWidget(DatListP_);
}
