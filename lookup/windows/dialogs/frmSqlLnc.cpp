#include "lookup/windows/dialogs/frmSqlLnc.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "core/engine/Globals.h"
#include "lookup/engine/Condizione.h"
#include "lookup/windows/pickers/MdSeekAA.h"
#include "platform/db/Connection.h"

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
  const bool launches = !loads && !records;
  // One date alone searches nothing: the "to" is taken from the "from" only where
  // leaving the "from" would have done it.
  if (!VerificaDate(MaskEdBox1, MaskEdBox3, 268, false)) return false;
  Condizione c;
  if (DBCombo4->Scelto()) c << QStringLiteral("DEPOSITO = %1").arg(DBCombo4->Codice(QStringLiteral("CODICE")).toLongLong() - 1);
  const int state = Combo1->currentIndex();
  if (state >= 0) {
    if (launches)
      c << QStringLiteral("STATO = %1").arg(state);
    else if (loads)
      c << Condizione::Uguale(QStringLiteral("EVASO"), Combo1->currentText().trimmed());
    else
      c << QStringLiteral("STATO = %1").arg(state + 1);
  }
  if (Piena(MaskEdBox1) && Piena(MaskEdBox3)) {
    const QString f = loads ? QStringLiteral("DATACAR") : QStringLiteral("DATACONS");
    const QString e = launches ? QStringLiteral("tbLanc.DATACONS") : f;
    c << QStringLiteral("RTrim(") + e + QStringLiteral(") <> '' AND ") + Condizione::TraDate(f, Testo(MaskEdBox1), Testo(MaskEdBox3));
  }
  const QString material = Testo(MaskEdBox2);
  if (!material.isEmpty()) {
    const QString t = Condizione::Uguale(launches ? QStringLiteral("CODICE") : (loads ? QStringLiteral("CODICED") : QStringLiteral("CODICE")), material);
    if (launches)
      c << QStringLiteral("CODLANC IN (SELECT CODLANC FROM tbLancc WHERE ") + t + QLatin1Char(')');
    else if (loads)
      c << QStringLiteral("CODICE IN (SELECT CODICE FROM tbCarPP WHERE ") + t + QLatin1Char(')');
    else
      c << QStringLiteral("NUMERO_DOC IN (SELECT NUMERO_DOC FROM ") + db::SafeName(MaskEdBox1->Tag.trimmed()) + QStringLiteral(" WHERE ") + t +
               QLatin1Char(')');
  }
  condition = c.Testo();
  return true;
}
