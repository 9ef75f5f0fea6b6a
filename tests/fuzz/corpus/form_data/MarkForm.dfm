object Mark: TMark
  Left = 259
  Top = 122
  BorderStyle = bsNone
  Caption = 'Mark'
  ClientHeight = 323
  ClientWidth = 496
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  TextHeight = 13
  object Logo: TImage
    Left = 0
    Top = 0
    Width = 0
    Height = 0
    AutoSize = True
    ShowHint = False
    ParentShowHint = False
  end
end
