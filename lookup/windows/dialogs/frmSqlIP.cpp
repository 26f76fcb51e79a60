/*
 * Collects the search terms of the bill-of-materials and production-plan dialog and turns them
 * into one condition. The opener sets Tag, and may change the label captions, before the first
 * show, because showEvent reads both once and settles how Command1 works. The caption kept in
 * LabelTag[0] is shared state: it picks the look-up behind Command1 and tells Costruisci whether
 * MaskEdBox1 is a supplier or a work sheet. Costruisci checks the ranges, copies the controls into
 * a RicercaDistinte and lets CondizioneDistinte write the text, which Consegna then stores.
 */
#include "lookup/windows/dialogs/frmSqlIP.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "core/windows/MdDizForm.h"
#include "core/engine/Globals.h"
#include "lookup/engine/MdCondizioni.h"
#include "lookup/windows/pickers/MdSeekAA.h"
#include "lookup/windows/frmSeekXXX/MdSeekXXX.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"

using namespace morvo;

frmSqlIP::frmSqlIP(QWidget* parent) : DialogoCondizioni(QStringLiteral("frmSqlIP"), parent) {
  setWindowTitle(QStringLiteral("Condizioni di ricerca"));
  auto* lay = new QVBoxLayout(this);
  ActiveBarPrc = BarraStrumenti(lay, QStringLiteral("ActiveBarPrc"), QStringLiteral("Run"));
  auto* g = new QGridLayout;
  lay->addLayout(g);
  int row = 0;
  Check1 = new CheckBox(QStringLiteral("anche Distinte con fine validità"), this, QStringLiteral("Check1"));
  Check1->setToolTip(QStringLiteral("(dove è presente data di fine validità ...)"));
  Check2 = new CheckBox(QStringLiteral("anche Assiemi"), this, QStringLiteral("Check2"));
  Check2->setToolTip(QStringLiteral("(Distinte Basi fittizie ...)"));
  // Starts disabled and is not enabled anywhere in this class. Costruisci still reads its tick, so
  // a value set from code counts even while the user can't change it.
  Check1->setEnabled(false);
  g->addWidget(Check1, row, 1);
  g->addWidget(Check2, row++, 2);
  MaskEdBox1 = NuovaCasella("MaskEdBox1", 40);
  MaskEdBox13 = NuovaCasella("MaskEdBox13", 10);
  // Stays hidden: it carries the numeric supplier code next to the name shown in MaskEdBox1, and
  // Costruisci reads both.
  MaskEdBox13->hide();
  Command1 = Bottone("Command1");
  Label1 = Riga(g, row++, "Label1", "Fornitore", {MaskEdBox1, Command1, MaskEdBox13});
  MaskEdBox2 = NuovaCasella("MaskEdBox2", 15);
  Command2 = Bottone("Command2");
  Label2 = Riga(g, row++, "Label2", "Codice Articolo", {MaskEdBox2, Command2});
  MaskEdBox9 = NuovaCasella("MaskEdBox9", 15);
  Riga(g, row++, "Label5", "Codice Disegno", {MaskEdBox9});
  MaskEdBox3 = NuovaData("MaskEdBox3");
  MaskEdBox3->setToolTip(QStringLiteral("fino alla data ..."));
  MaskEdBox4 = NuovaData("MaskEdBox4");
  Label3 = Riga(g, row++, "Label3", "per Data Consegna", {MaskEdBox3, MaskEdBox4});
  MaskEdBox7 = NuovaData("MaskEdBox7");
  MaskEdBox8 = NuovaData("MaskEdBox8");
  MaskEdBox7->setEnabled(false);
  MaskEdBox8->setEnabled(false);
  Riga(g, row++, "Label6", "per Data Validità", {MaskEdBox7, MaskEdBox8});
  MaskEdBox5 = NuovaCasella("MaskEdBox5", 15);
  MaskEdBox6 = NuovaCasella("MaskEdBox6", 15);
  Label4 = Riga(g, row++, "Label4", "da Codice a Codice", {MaskEdBox5, MaskEdBox6});
  g->addWidget(Image1, 0, 4, 4, 1);
  CoppiaDate(MaskEdBox7, MaskEdBox8);
  CoppiaDate(MaskEdBox3, MaskEdBox4);

  // The branch is chosen at click time from the stored caption, not from the label's current text,
  // so a translated label does not change which look-up opens.
  connect(Command1, &QPushButton::clicked, this, [this] {
    if (LabelTag[0] == QLatin1String("Fornitore")) {
      SceltaParte(QStringLiteral("F"), QStringLiteral("2100"));
    } else {
      MaskEdBox1->clear();
      QString title = QStringLiteral("Schede di Lavorazione+");
      SeekXXX(title, this);
    }
  });
  connect(Command2, &QPushButton::clicked, this, [this] { ArticoloPerDialogo(this, QStringLiteral("2100"), MaskEdBox2); });
  Pictures(*ActiveBarPrc, {QStringLiteral("Run,Run"), QStringLiteral("Uscita,Exit")}, 0);
  Picture(Command2, QStringLiteral("Articles"), 10);
  Prepara(QString());
}

void frmSqlIP::showEvent(QShowEvent* e) {
  // Runs on the first show only. A later show must not read the captions again, since by then they
  // may no longer be the Italian words the comparisons expect.
  if (!attivata_) {
    attivata_ = true;
    QLabel* labels[] = {Label1, Label2, Label3, Label4};
    // Has to come before DizionForm below, so that "Fornitore" is still recognised afterwards.
    for (int i = 0; i < 4; ++i) LabelTag[i] = labels[i]->text();
    const bool bom = Tag == QLatin1String("Condizioni ...");
    Picture(Command1, bom ? QStringLiteral("Work") : QStringLiteral("Supplier"), 10);
    if (bom) DizionForm(0, objectName(), this, QStringLiteral("1"));
    // Supplier mode needs the picker hook; without it the button is disabled. In work sheet mode
    // the button stays enabled, as SeekXXX does not go through that hook.
    Command1->setEnabled(!(LabelTag[0] == QLatin1String("Fornitore") && !ApreSceltaCF));
  }
  DialogoCondizioni::showEvent(e);
}

bool frmSqlIP::Costruisci(QString& condition) {
  const QString f = Testo(MaskEdBox5), u = Testo(MaskEdBox6);
  // The codes are compared as text, character by character: "B10" to "B9" passes because "1" sorts
  // before "9", while "9" to "10" is refused. A range with one end empty is not compared.
  if (!f.isEmpty() && !u.isEmpty() && f > u) {
    MsgBox(DizionMsg(269), vbInformation, QStringLiteral("Morvo"));
    return false;
  }
  if (!VerificaDate(MaskEdBox7, MaskEdBox8, 0) || !VerificaDate(MaskEdBox3, MaskEdBox4, 0)) return false;
  RicercaDistinte r;
  r.pianificazione = pianificazione();
  r.ancheScadute = Check1->isChecked();
  r.ancheAssiemi = Check2->isChecked();
  r.perFornitore = LabelTag[0] == QLatin1String("Fornitore");
  r.schedaOFornitore = Testo(MaskEdBox1);
  r.fornitore = qlonglong(Val(MaskEdBox13->text()));
  const QString article = Testo(MaskEdBox2);
  r.articolo = article;
  r.disegno = Testo(MaskEdBox9);
  if (Piena(MaskEdBox3)) r.consegna = Testo(MaskEdBox3);
  if (Piena(MaskEdBox7)) r.validaDa = Testo(MaskEdBox7);
  if (Piena(MaskEdBox8)) r.validaA = Testo(MaskEdBox8);
  r.codiceDa = f;
  r.codiceA = u;
  condition = CondizioneDistinte(r, StileData);
  // Reached only after every check has passed, so a refused search leaves the previous article
  // code in the Tag.
  MaskEdBox2->Tag = article;
  return true;
}
