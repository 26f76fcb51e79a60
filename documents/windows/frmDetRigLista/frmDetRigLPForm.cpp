// The form of the picking-list row detail: the row's article, drawing, dimensions,
// weight, pieces, quantities, prices and supplier, with the buttons beside them.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "documents/windows/frmDetRigLista/frmDetRigLP.h"
#include "lookup/windows/ElencoScheda.h"

using namespace morvo;

namespace {

// Builds the picking-list row dialog and binds its boxes to the row. The constructor runs
// costruisci and then collega, and that order must hold because collega connects the controls
// costruisci creates. Most of the layout comes from one table that ties a caption, a box, a field
// and an optional side widget together. No data is attached here: the boxes are bound to DatMovv,
// which gets its recordset from the opener later.
QPushButton* bottone(QWidget* parent, const char* nome, const char* tip) {
  auto* b = new QPushButton(QStringLiteral("..."), parent);
  b->setObjectName(QLatin1String(nome));
  b->setToolTip(QString::fromUtf8(tip));
  b->setMaximumWidth(30);
  return b;
}

}  // namespace

frmDetRigLP::frmDetRigLP(QWidget* parent) : QDialog(parent) {
  costruisci();
  collega();
}

// Every control gets the dialog as parent or goes into its layouts, so Qt deletes them all with
// it.
void frmDetRigLP::costruisci() {
  // collega passes this name to DizionForm, so it has to be set before collega runs.
  setObjectName(QStringLiteral("frmDetRigLP"));
  setWindowTitle(QStringLiteral("Dettaglio riga (Lista Prelievo)"));
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(4, 4, 4, 4);
  ActiveBar21 = new ActiveBar(this, QStringLiteral("ActiveBar21"));
  Band* b = ActiveBar21->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  // ToolClick compares these names; a renamed tool would no longer do anything.
  b->Add(0, QStringLiteral("Stampa"))->SetToolTipText(QStringLiteral("Stampa (F8)"));
  b->Add(1, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  top->addWidget(ActiveBar21->ToolBarOf(QStringLiteral("Principale"), this));

  DatMov = new DataControl(this, QStringLiteral("DatMov"));
  // Carries the list's header; no box of this form is bound to it.
  DatMov->hide();
  // Has to exist before the table below, which binds every box to it.
  DatMovv = new DataControl(this, QStringLiteral("DatMovv"));
  const auto testo = [this](const char* name) { return new TextBox(this, QLatin1String(name)); };
  Text11 = testo("Text11");
  Text5 = testo("Text5");
  Text3 = testo("Text3");
  Text2 = testo("Text2");
  Text1 = testo("Text1");
  Text4 = testo("Text4");
  MaskEdBox18 = Casella(this, QStringLiteral("MaskEdBox18"));
  MaskEdBox27 = Casella(this, QStringLiteral("MaskEdBox27"));
  MaskEdBox16 = Casella(this, QStringLiteral("MaskEdBox16"));
  MaskEdBox12 = Casella(this, QStringLiteral("MaskEdBox12"));
  // The nine boxes made with this helper are the same nine that collega connects to Lascia; a new
  // numeric box needs both.
  const auto numero = [this](const char* name) { return CasellaNumero(this, QLatin1String(name), 15); };
  MaskEdBox17 = numero("MaskEdBox17");
  MaskEdBox5 = numero("MaskEdBox5");
  MaskEdBox6 = numero("MaskEdBox6");
  MaskEdBox7 = numero("MaskEdBox7");
  MaskEdBox8 = numero("MaskEdBox8");
  MaskEdBox9 = numero("MaskEdBox9");
  MaskEdBox29 = numero("MaskEdBox29");
  MaskEdBox10 = numero("MaskEdBox10");
  MaskEdBox11 = numero("MaskEdBox11");
  Label13 = new QLabel(this);
  Label13->setObjectName(QStringLiteral("Label13"));
  Command7 = bottone(this, "Command7", "Selezione Tavola-Disegno ...");
  Command8 = bottone(this, "Command8", "Elenco Fornitori dell'Articolo ...");
  Command9 = bottone(this, "Command9", "Selezione Codice Articolo di Magazzino ...");
  Command1 = bottone(this, "Command1", "");
  Command10 = bottone(this, "Command10", "");

  auto* g = new QGridLayout;
  top->addLayout(g);
  // The order of the entries is the order on screen. The entry for MaskEdBox9 is at index 15, so
  // grid row 15 gets the label "Q.tà Scaricata", the box bound to QUANTITA and Label13 with the
  // unit beside it.
  const struct {
    const char* caption;
    QWidget* box;
    const char* field;
    QWidget* beside;
  } campi[] = {
      {"Codice", Text11, "CODICE", Command9},
      {"Denominazione", MaskEdBox18, "DESCRIZION", Command10},
      {"Tavola-Disegno", Text5, "CODICE1", Command7},
      {"Disegnatore", Text3, "DISEGNATORE", nullptr},
      {"", Text2, "NOTE1", nullptr},
      {"Materiale-Note", MaskEdBox27, "NOTE", nullptr},
      {"Tipologia Lista Prelievo", Text1, "CODICE_TLP", Command1},
      {"Fornitore", Text4, "CODICE_CF", Command8},
      {"Posizione", MaskEdBox16, "POSIZIONE", nullptr},
      {"Posizione (Item)", MaskEdBox12, "POSIZIONE1", nullptr},
      {"N° Pezzi", MaskEdBox17, "PEZZI", nullptr},
      {"A x", MaskEdBox5, "AX", nullptr},
      {"B x", MaskEdBox6, "BX", nullptr},
      {"C x", MaskEdBox7, "CX", nullptr},
      {"Peso Specifico", MaskEdBox8, "PESOSP", nullptr},
      {"Q.tà Scaricata", MaskEdBox9, "QUANTITA", Label13},
      {"Q.tà Evasione", MaskEdBox29, "QUANTITA1", nullptr},
      {"Totale Unitario", MaskEdBox10, "PREZZ_ACQU", nullptr},
      {"Totale", MaskEdBox11, "PREZZ_VEND", nullptr},
  };
  int r = 0;
  for (const auto& c : campi) {
    g->addWidget(new QLabel(QString::fromUtf8(c.caption), this), r, 0);
    g->addWidget(c.box, r, 1);
    // A null side widget leaves the third column of that row empty.
    if (c.beside) g->addWidget(c.beside, r, 2);
    // The table holds plain QWidget pointers, so the binding interface is reached by a dynamic
    // cast. A box added to the table must derive from BoundControl, or the cast gives null.
    dynamic_cast<BoundControl*>(c.box)->SetDataSource(DatMovv, QLatin1String(c.field));
    ++r;
  }
  top->addWidget(DatMovv);
}
