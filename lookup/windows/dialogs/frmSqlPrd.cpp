/*
 * Builds the condition for production records from a state and up to three descriptions. The
 * look-up buttons pass the dialog to ElabXXXRT, which fills the boxes. Cmd1 starts Conferma,
 * Costruisci joins the pieces, and Consegna puts the text in that button's caption.
 */
#include "lookup/windows/dialogs/frmSqlPrd.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "lookup/engine/Condizione.h"
#include "lookup/engine/MdCondizioni.h"
#include "lookup/windows/pickers/MdElabXXXRT.h"

using namespace morvo;

frmSqlPrd::frmSqlPrd(QWidget* parent) : DialogoCondizioni(QStringLiteral("frmSqlPrd"), parent) {
  setWindowTitle(QStringLiteral("Condizioni di Ricerca"));
  auto* lay = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  lay->addLayout(g);
  int row = 0;
  // CondizioneStatoLancio receives the bare index, so the order here must agree with it: "Da
  // Iniziare" is 0, the combined state 2, "Qualsiasi Stato!" 4.
  Combo1 = Lista("Combo1", 256,
                 {QStringLiteral("Da Iniziare"), QStringLiteral("In Esecuzione"), QStringLiteral("Da Iniziare + In Esecuz."),
                  QStringLiteral("Terminato"), QStringLiteral("Qualsiasi Stato!")});
  Riga(g, row++, "Label1", "Stato produttivo", {Combo1});
  MaskEdBox3 = NuovaCasella("MaskEdBox3", 50, false);
  Command2 = Bottone("Command2");
  Riga(g, row++, "Label2", "Descrizione Lancio", {MaskEdBox3, Command2});
  MaskEdBox1 = NuovaCasella("MaskEdBox1", 20, false);
  Command1 = Bottone("Command1");
  Riga(g, row++, "Label3", "Centro di Lavoro", {MaskEdBox1, Command1});
  MaskEdBox2 = NuovaCasella("MaskEdBox2", 40, false);
  Command3 = Bottone("Command3");
  Riga(g, row++, "Label4", "Operatore", {MaskEdBox2, Command3});
  // The look-ups of launches, work centres and operators fill the boxes.
  connect(Command2, &QPushButton::clicked, this, [this] { ElabXXXRT(QStringLiteral("Ricerca Lanci (Produzione)"), this); });
  connect(Command1, &QPushButton::clicked, this, [this] { ElabXXXRT(QStringLiteral("Ricerca Centri (Produzione)"), this); });
  connect(Command3, &QPushButton::clicked, this, [this] { ElabXXXRT(QStringLiteral("Ricerca Operatori (Produzione)"), this); });
  Cmd1 = Bottone("Cmd1", QStringLiteral("Esc=Exit  F2=Ok"));
  Cmd1->setToolTip(QStringLiteral("Conferma (F2)"));
  lay->addWidget(Cmd1);
  connect(Cmd1, &QPushButton::clicked, this, &frmSqlPrd::Conferma);
  Prepara(QString());
}

// The state piece is added first and an empty box adds nothing. With only "T1" in MaskEdBox1, the
// state piece is followed by one comparison of DESCRIZ_CC with "T1". No input is refused here, so
// the result is true in every case.
bool frmSqlPrd::Costruisci(QString& condition) {
  Condizione c;
  c << CondizioneStatoLancio(Combo1->currentIndex());
  if (!Testo(MaskEdBox3).isEmpty()) c << Condizione::Uguale(QStringLiteral("DESCRLANC"), Testo(MaskEdBox3));
  if (!Testo(MaskEdBox1).isEmpty()) c << Condizione::Uguale(QStringLiteral("DESCRIZ_CC"), Testo(MaskEdBox1));
  if (!Testo(MaskEdBox2).isEmpty()) c << Condizione::Uguale(QStringLiteral("NOMINATIVO"), Testo(MaskEdBox2));
  condition = c.Testo();
  return true;
}
