#pragma once

class TForm1;

// Names for screen readers: each field is named by its caption (the label whose buddy it is),
// and the controls that carry no caption of their own by what they hold. Buttons that appear
// in both file rows say which side they act on.
void give_accessible_names(TForm1& form);
