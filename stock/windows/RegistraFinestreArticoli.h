#pragma once
// The windows of the article folder behind the line-entry dialog's tools: the
// variant-pair picker of "Variants" and the picture of "Immagine".
void RegistraFinestreArticoliSeekA();
