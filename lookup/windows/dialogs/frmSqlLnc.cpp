/*
 * Gathers the terms for one of three production lists and has CondizioneProduzione write the
 * condition. The opener's Tag selects the list, and a Tag that matches neither tested text means
 * launches. Costruisci stops on a bad date pair before it fills anything; otherwise it copies the
 * controls into a RicercaProduzione, and Consegna hands the result to the tool bar.
 */
#include "lookup/windows/dialogs/frmSqlLnc.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "core/engine/Globals.h"
#include "lookup/engine/MdCondizioni.h"
#include "lookup/windows/pickers/MdSeekAA.h"

using namespace morvo;

frmSqlLnc::frmSqlLnc(QWidget* parent) : DialogoCondizioni(QStringLiteral("frmSqlLnc"), parent) {
  setWindowTitle(QStringLiteral("Condizioni di ricerca"));
  auto* lay = new QVBoxLayout(this);
  ActiveBarPrc = BarraStrumenti(lay, QStringLiteral("ActiveBarPrc"), QStringLiteral("Run"));
  auto* g = new QGridLayout;
  lay->addLayout(g);
  int row = 0;
  DatDep = new DataControl(this, QStringLiteral("DatDep"));
  DatDep->hide();
  DBCombo4 = new DataCombo(this, QStringLiteral("DBCombo4"));
  DBCombo4->SetRowSource(DatDep, QStringLiteral("TIPO"));
  Riga(g, row++, "Label1", "Deposito", {DBCombo4});
  // The order of the items matters: Costruisci passes on the index as well as the text, so "Da
  // Iniziare" is 0 and "Terminato!" is 2. With nothing selected the index is -1.
  Combo1 = Lista("Combo1", 250, {QStringLiteral("Da Iniziare"), QStringLiteral("In Esecuzione"), QStringLiteral("Terminato!")});
  Label2 = Riga(g, row++, "Label2", "Stato Produttivo", {Combo1});
  MaskEdBox1 = NuovaData("MaskEdBox1");
  MaskEdBox3 = NuovaData("MaskEdBox3");
  Riga(g, row++, "Label3", "Data Consegna", {MaskEdBox1, MaskEdBox3});
  MaskEdBox2 = NuovaCasella("MaskEdBox2", 15);
  Command2 = Bottone("Command2");
  Riga(g, row++, "Label4", "Materiale", {MaskEdBox2, Command2});
  g->addWidget(Image1, 0, 3, 4, 1);
  // Dates of another year than the working one are accepted after a warning.
  CoppiaDate(MaskEdBox1, MaskEdBox3, AnnoSfx.toInt());
  connect(Command2, &QPushButton::clicked, this, [this] { ArticoloPerDialogo(this, QStringLiteral("2100"), MaskEdBox2); });
  Pictures(*ActiveBarPrc, {QStringLiteral("Run,Run"), QStringLiteral("Uscita,Exit")}, 0);
  Picture(Command2, QStringLiteral("Articles"), 10);
  Prepara(QStringLiteral("Icon2.jpg"));
}

bool frmSqlLnc::Costruisci(QString& condition) {
  const bool loads = Tag == QLatin1String("Ricerca di Carichi");
  const bool records = Tag == QLatin1String("Ricerca di Rilevam.");
  // One date alone searches nothing: the "to" is taken from the "from" only where
  // leaving the "from" would have done it.
  if (!VerificaDate(MaskEdBox1, MaskEdBox3, 268, false)) return false;
  RicercaProduzione r;
  r.elenco = loads ? ElencoProduzione::Carichi : records ? ElencoProduzione::Rilevamenti : ElencoProduzione::Lanci;
  // The list shows TIPO but the search needs the numeric CODICE of the chosen row. With no row
  // chosen the field keeps its initial value.
  if (DBCombo4->Scelto()) r.deposito = DBCombo4->Codice(QStringLiteral("CODICE")).toLongLong();
  r.stato = Combo1->currentIndex();
  r.statoTesto = Combo1->currentText();
  if (Piena(MaskEdBox1) && Piena(MaskEdBox3)) {
    r.consegnaDa = Testo(MaskEdBox1);
    r.consegnaA = Testo(MaskEdBox3);
  }
  r.materiale = Testo(MaskEdBox2);
  // This Tag is not a date: it carries the row table's name from the opener, and is copied
  // whatever list was selected.
  r.tabellaRighe = MaskEdBox1->Tag;
  condition = CondizioneProduzione(r, StileData);
  return true;
}
