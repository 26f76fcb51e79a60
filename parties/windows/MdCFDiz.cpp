/*
 * Gives the party windows short calls over the shared dictionary, translation and number check,
 * and turns the result of the credit check into a question for the user.
 */
#include "parties/windows/MdCFDiz.h"

#include "core/engine/MdDiz.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "lookup/windows/helpers/MdStd.h"
#include "parties/engine/MdStdFido.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

QString TestoSedeAmministrativa() {
  QString text, textCode;
  int code = 1;
  return ElabLingArt(100, text, textCode, code).trimmed();
}

int CodiceLinguaArt(const QString& language) {
  QString text = language.trimmed(), textCode;
  if (text.isEmpty()) return 0;
  int code = 0;
  ElabLingArt(91, text, textCode, code);
  // The code counts only when the call has left "*" in text; anything else gives 0.
  return text == QLatin1String("*") ? code : 0;
}

void TraduciFinestra(QWidget* window, const QString& name) { DizionForm(0, name, window, QString()); }

bool VerificaNumero(morvo::MaskEdBox* box, const QVariant& fallback) { return VrfNum(*box, fallback) != 0; }

bool VerificaFido(const morvo::db::Recordset& party) {
  Errore errore;
  bool over = false;
  {
    // The hourglass ends with this block, before a message box can open.
    morvo::PointerGuard hourglass(morvo::PointerGuard::Hourglass);
    over = FidoSuperato(party, ContestoDaGlobali(), errore);
  }
  // FidoSuperato returns true when the exposure could not be read, so after the error the user is
  // still asked.
  if (errore.presente()) VisErrore(errore);
  if (!over) return true;
  return morvo::MsgBox(DizionMsg(996) + QLatin1Char('\n') + DizionMsg(3), morvo::vbYesNo + morvo::vbQuestion, QStringLiteral("Morvo")) ==
         morvo::vbYes;
}
